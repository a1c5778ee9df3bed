// Pictures from arbitrary bytes: the decoders must refuse what they cannot read, never crash,
// leak or allocate beyond the size cap.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/assets/ImageFormat.h"

namespace {

// A side small enough that every accepted picture decodes quickly.
constexpr int kMaxSide = 1024;

std::uint32_t readBE32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

// Puts every whole chunk's checksum right, so that mutations reach the PNG decoder rather than
// stopping at the checksum test in front of it.
void fixChecksums(std::vector<std::uint8_t>& png) {
    std::size_t i = 8;
    while (png.size() - i >= 12) {
        const std::size_t length = readBE32(&png[i]);
        if (length > png.size() - i - 12) return;
        const auto crc =
            static_cast<std::uint32_t>(crc32(0, &png[i + 4], static_cast<uInt>(length + 4)));
        for (int k = 0; k < 4; ++k)
            png[i + 8 + length + k] = static_cast<std::uint8_t>(crc >> (24 - 8 * k));
        i += length + 12;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Image image;
    if (image.initWithImageData(data, size, kMaxSide) &&
        image.rgba().size() != static_cast<std::size_t>(image.width()) * image.height() * 4)
        __builtin_trap();
    if (engine::image_format::isPNG(data, size)) {
        std::vector<std::uint8_t> fixed(data, data + size);
        fixChecksums(fixed);
        if (image.initWithImageData(fixed, kMaxSide) &&
            (image.width() > kMaxSide || image.height() > kMaxSide))
            __builtin_trap();
    }
    return 0;
}
