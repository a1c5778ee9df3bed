// Image: decoding files and bytes, premultiplying alpha, and encoding and saving PNG and JPEG.
#include "engine/assets/Image.h"

#include <cstring>

#include "engine/assets/AtomicWrite.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/assets/ImageFormat.h"

// Writing goes through stb (compiled into the engine, assets/StbImageWrite.cpp); reading through
// the build's decoder backend.
#include <stb_image_write.h>

namespace engine {

namespace {

// Decodes a picture into an Image and encodes raw pixels as PNG or JPEG. Loading goes through the
// signature, the PNG chunk check, the decoder and a check of the buffer's size, and the members
// are filled only when all of them pass. Each init clears the image first, so a failure leaves no
// pixels, only a reason. Encoding is static and uses no image state; an empty result stands for
// failure, and saving refuses to write it.
bool validPixels(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The sides are tested first, so a negative one never reaches the cast to size_t, and the
    // product is computed in size_t rather than int.
    return width > 0 && height > 0 &&
           rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// Alpha is discarded, not blended: a transparent pixel (200, 10, 10, 0) comes out as solid (200,
// 10, 10).
std::vector<std::uint8_t> dropAlpha(const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(rgba.size() / 4 * 3);
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        rgb.insert(rgb.end(), &rgba[i], &rgba[i + 3]);
    return rgb;
}

// The callback stb writes through. It may be called many times for one picture, so each block is
// appended; context is the output vector.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

bool saveBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return !bytes.empty() && writeFileAtomically(path, bytes);
}

}  // namespace

void Image::clear() {
    width_ = height_ = 0;
    rgba_.clear();
    error_.clear();
}

bool Image::initWithImageFile(const std::string& filename, int maxSide) {
    // Needed here as well as in initWithImageData(), because a missing file returns before
    // reaching it.
    clear();
    const auto bytes = FileUtils::getInstance()->getFileData(filename);
    if (!bytes) {
        error_ = kNotFound;
        return false;
    }
    return initWithImageData(*bytes, maxSide);
}

bool Image::initWithImageData(const std::uint8_t* data, std::size_t size, int maxSide) {
    clear();
    if (!data || size == 0) {
        error_ = "empty";
        return false;
    }
    const bool png = image_format::isPNG(data, size);
    if (!png && !image_format::isJPEG(data, size)) {
        error_ = "not a PNG or JPEG";
        return false;
    }
    // Decoders differ in what they forgive (a missing end chunk, a bad checksum in an optional
    // chunk); every chunk is checked here so that a damaged file never comes out as a picture.
    if (png && !image_format::isIntactPNG(data, size)) {
        error_ = "damaged: a chunk is cut off or fails its checksum";
        return false;
    }
    if (png) {
        const image_format::PngImageData image = image_format::pngImageData(data, size);
        if (image_format::pngImageDataOverflowsRows(image)) {
            error_ = "damaged: " + std::to_string(image.compressed) +
                     " bytes of image data for rows that take " + std::to_string(image.rowBytes);
            return false;
        }
    }
    auto decoded = png ? image_decoder::decodePNG(data, size, maxSide)
                       : image_decoder::decodeJPEG(data, size, maxSide);
    if (decoded.rgba.empty() || !validPixels(decoded.width, decoded.height, decoded.rgba)) {
        error_ = decoded.error.empty() ? "damaged" : std::move(decoded.error);
        return false;
    }
    width_ = decoded.width;
    height_ = decoded.height;
    rgba_ = std::move(decoded.rgba);
    return true;
}

std::vector<std::uint8_t> Image::takeRGBA() {
    // The pixels are moved out before clear(), which also zeroes the width and height; a caller
    // that needs the size must read it first.
    std::vector<std::uint8_t> out = std::move(rgba_);
    clear();
    return out;
}

void Image::premultiplyAlpha(std::vector<std::uint8_t>& rgba) {
    std::uint8_t* px = rgba.data();
    // Rounded down to whole pixels so that the loop's != test meets the end exactly: of 10 bytes,
    // 8 are processed and 2 left alone.
    std::uint8_t* const end = px + rgba.size() / 4 * 4;
    for (; px != end; px += 4) {
        std::uint32_t texel = 0;
        // memcpy reads the four bytes as one word without alignment or aliasing trouble. The word
        // is only compared with zero, so byte order doesn't matter.
        std::memcpy(&texel, px, 4);
        // Most texels of game art are wholly opaque or already all zero.
        const unsigned a = px[3];
        if (a == 255 || texel == 0) continue;
        // Colour under zero alpha is wiped, which is what the formula below would give: 255 · 0 +
        // 128 = 128, and 128 >> 8 = 0.
        if (a == 0) {
            std::memset(px, 0, 4);
            continue;
        }
        // c·a/255 rounded to nearest, without a division: t + t/256 over 256, t = c·a + 128.
        for (int c = 0; c < 3; ++c) {
            // For c = 200 and a = 128, t = 25728 and (25728 + 100) >> 8 = 100, against an exact
            // 100.39. Alpha is left as it is, so a second pass over the same buffer would darken
            // it again.
            const unsigned t = px[c] * a + 128;
            px[c] = static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
        }
    }
}

std::vector<std::uint8_t> Image::encodePNG(int width, int height,
                                           const std::vector<std::uint8_t>& rgba, bool keepAlpha) {
    std::vector<std::uint8_t> out;
    if (!validPixels(width, height, rgba)) return out;
    if (keepAlpha) {
        // The last argument is the row stride in bytes; rows are packed without padding.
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
    // JPEG has no alpha channel, so only the colour bytes are passed on.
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
