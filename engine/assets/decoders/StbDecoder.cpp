// The decoders of a build without libpng and libjpeg-turbo (the browser): stb_image, compiled
// here for PNG and JPEG only. The size is read from the header before any pixel is decoded;
// PNG damage is caught by the caller's checksum walk before this runs.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>

#include <climits>

#include "engine/assets/ImageDecoder.h"

namespace engine::image_decoder {

namespace {

Decoded decode(const std::uint8_t* data, std::size_t size, int maxSide) {
    Decoded out;
    if (!data || size == 0 || size > static_cast<std::size_t>(INT_MAX)) {
        out.error = "damaged: empty or too big a file";
        return out;
    }
    const int length = static_cast<int>(size);
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        out.error = std::string("damaged: ") + stbi_failure_reason();
        return out;
    }
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        out.error = tooLarge(w, h, maxSide);
        return out;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        out.error = std::string("damaged: ") + stbi_failure_reason();
        return out;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return out;
}

}  // namespace

Decoded decodePNG(const std::uint8_t* data, std::size_t size, int maxSide) {
    return decode(data, size, maxSide);
}

Decoded decodeJPEG(const std::uint8_t* data, std::size_t size, int maxSide) {
    return decode(data, size, maxSide);
}

}  // namespace engine::image_decoder
