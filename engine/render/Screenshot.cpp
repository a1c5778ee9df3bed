#include "engine/render/Screenshot.h"

#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

// Kept private to this file so that it cannot clash with another user of the same header.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

bool saveFramePNG(Renderer& renderer, const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (!renderer.readFrame(rgba, width, height)) {
        log("Screenshot: no frame to save to %s", path.c_str());
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        log("Screenshot: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
