#include "engine/assets/Image.h"

#include <climits>

#include "engine/assets/FileUtils.h"
#include "engine/assets/ImageFormat.h"

// The implementations live in Debian's libstb; only the declarations are wanted here.
#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

namespace {

bool validPixels(int width, int height, const std::vector<std::uint8_t>& rgba) {
    return width > 0 && height > 0 &&
           rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

std::vector<std::uint8_t> dropAlpha(const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(rgba.size() / 4 * 3);
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        rgb.insert(rgb.end(), &rgba[i], &rgba[i + 3]);
    return rgb;
}

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

bool saveBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return !bytes.empty() && FileUtils::writeFileAtomically(path, bytes);
}

}  // namespace

void Image::clear() {
    width_ = height_ = 0;
    rgba_.clear();
}

bool Image::initWithImageFile(const std::string& filename) {
    clear();
    const auto bytes = FileUtils::sharedFileUtils()->getFileData(filename);
    return bytes && initWithImageData(*bytes);
}

bool Image::initWithImageData(const std::uint8_t* data, std::size_t size) {
    clear();
    if (!data || size == 0 || size > static_cast<std::size_t>(INT_MAX)) return false;
    const bool png = image_format::isPNG(data, size);
    if (png ? !image_format::isIntactPNG(data, size) : !image_format::isJPEG(data, size))
        return false;

    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) return false;
    if (w > 0 && h > 0) {
        width_ = w;
        height_ = h;
        rgba_.assign(pixels,
                     pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    }
    stbi_image_free(pixels);
    return !rgba_.empty();
}

std::vector<std::uint8_t> Image::takeRGBA() {
    std::vector<std::uint8_t> out = std::move(rgba_);
    clear();
    return out;
}

void Image::premultiplyAlpha(std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 255) continue;
        for (std::size_t c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * a + 127) / 255);
    }
}

std::vector<std::uint8_t> Image::encodePNG(int width, int height,
                                           const std::vector<std::uint8_t>& rgba, bool keepAlpha) {
    std::vector<std::uint8_t> out;
    if (!validPixels(width, height, rgba)) return out;
    if (keepAlpha) {
        stbi_write_png_to_func(appendBytes, &out, width, height, 4, rgba.data(), width * 4);
    } else {
        const auto rgb = dropAlpha(rgba);
        stbi_write_png_to_func(appendBytes, &out, width, height, 3, rgb.data(), width * 3);
    }
    return out;
}

std::vector<std::uint8_t> Image::encodeJPEG(int width, int height,
                                            const std::vector<std::uint8_t>& rgba, int quality) {
    std::vector<std::uint8_t> out;
    if (!validPixels(width, height, rgba)) return out;
    const auto rgb = dropAlpha(rgba);
    stbi_write_jpg_to_func(appendBytes, &out, width, height, 3, rgb.data(), quality);
    return out;
}

bool Image::savePNG(const std::string& path, int width, int height,
                    const std::vector<std::uint8_t>& rgba, bool keepAlpha) {
    return saveBytes(path, encodePNG(width, height, rgba, keepAlpha));
}

bool Image::saveJPEG(const std::string& path, int width, int height,
                     const std::vector<std::uint8_t>& rgba, int quality) {
    return saveBytes(path, encodeJPEG(width, height, rgba, quality));
}

}  // namespace engine
