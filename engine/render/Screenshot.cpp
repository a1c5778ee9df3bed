// saveFramePNG: reading back the renderer's last frame and saving it, logging when it cannot.
#include "engine/render/Screenshot.h"

#include <cstdint>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

bool saveFramePNG(Renderer& renderer, const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (!renderer.readFrame(rgba, width, height)) {
        log("Screenshot: no frame to save to %s", path.c_str());
        return false;
    }
    if (!Image::savePNG(path, width, height, rgba, true)) {
        logWarning("Screenshot: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
