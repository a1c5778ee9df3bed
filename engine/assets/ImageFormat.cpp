// Image signatures, the PNG chunk and checksum walk, and the reason for a too-large picture.
#include "engine/assets/ImageFormat.h"

// zlib's crc32 where the build has zlib; the browser build has none and counts with a table.
#if __has_include(<zlib.h>)
#include <zlib.h>
#define PELINDRA_CRC_FROM_ZLIB 1
#else
#include <array>
#endif

#include <string_view>

#include "engine/assets/ImageDecoder.h"

namespace engine::image_format {

namespace {

// Recognises PNG and JPEG by their leading bytes and walks a PNG's chunks to check that the stream
// is whole. The walk reads lengths and stored checksums with readBE32() and compares them with
// whichever crc32() the build selected; both variants compute the same checksum. No pixels are
// decompressed here.
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

#ifdef PELINDRA_CRC_FROM_ZLIB
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    // The inner call returns zlib's starting value; crc32_z takes a size_t length, so a long chunk
    // isn't cut to a narrower type.
    return static_cast<std::uint32_t>(::crc32_z(::crc32_z(0, nullptr, 0), data, size));
}
#else
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    static constexpr auto kTable = makeCrcTable();
    // Starting from all ones makes leading zero bytes count; the final XOR completes the standard
    // CRC-32.
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = kTable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}
#endif

std::uint32_t readBE32(const std::uint8_t* p) {
    // Each byte is widened before the shift, as a promoted int could overflow into its sign at <<
    // 24.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

}  // namespace

bool isPNG(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof kPngSignature) return false;
    for (std::size_t i = 0; i < sizeof kPngSignature; ++i)
        if (data[i] != kPngSignature[i]) return false;
    return true;
}

bool isJPEG(const std::uint8_t* data, std::size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool isIntactPNG(const std::uint8_t* data, std::size_t size) {
    if (!isPNG(data, size)) return false;
    std::size_t i = sizeof kPngSignature;
    // Twelve bytes is the smallest chunk: length, type and checksum, four each. i never passes
    // size, so the subtraction can't wrap.
    while (size - i >= 12) {
        const std::size_t length = readBE32(data + i);
        // Compared by subtraction, so a huge length can't overflow a sum.
        if (length > size - i - 12) return false;
        const std::uint8_t* type = data + i + 4;
        // The checksum covers the type and the data but not the length field: 13 data bytes mean
        // 17 are summed and the walk moves on by 25.
        if (crc32(type, length + 4) != readBE32(type + 4 + length)) return false;
        if (type[0] == 'I' && type[1] == 'E' && type[2] == 'N' && type[3] == 'D') return true;
        i += length + 12;
    }
    // The data ran out before an end chunk was met.
    return false;
}

PngImageData pngImageData(const std::uint8_t* data, std::size_t size) {
    PngImageData image;
    const std::size_t header = sizeof kPngSignature;
    if (!isPNG(data, size) || size < header + 8 + 13) return image;
    const std::uint8_t* ihdr = data + header + 8;
    if (readBE32(data + header) != 13 ||
        std::string_view(reinterpret_cast<const char*>(ihdr - 4), 4) != "IHDR")
        return image;
    const std::uint64_t width = readBE32(ihdr);
    const std::uint64_t height = readBE32(ihdr + 4);
    const int depth = ihdr[8];
    const int colour = ihdr[9];
    const bool interlaced = ihdr[12] != 0;
    const int channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
    const std::uint64_t bitsPerPixel = std::uint64_t(channels) * depth;
    const auto rows = [&](std::uint64_t w, std::uint64_t h) {
        return w == 0 || h == 0 ? 0 : h * (1 + (w * bitsPerPixel + 7) / 8);
    };
    if (!interlaced) {
        image.rowBytes = rows(width, height);
    } else {
        // Adam7: each pass's first column and row, and its steps.
        static constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8},
                                              {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2},
                                              {0, 1, 1, 2}};
        for (const auto& p : kPasses) {
            const auto count = [](std::uint64_t n, int start, int step) {
                return n > std::uint64_t(start) ? (n - start + step - 1) / step : 0;
            };
            image.rowBytes += rows(count(width, p[0], p[2]), count(height, p[1], p[3]));
        }
    }
    for (std::size_t i = header; size - i >= 12;) {
        const std::size_t length = readBE32(data + i);
        if (length > size - i - 12) break;
        if (std::string_view(reinterpret_cast<const char*>(data + i + 4), 4) == "IDAT")
            image.compressed += length;
        i += length + 12;
    }
    return image;
}

bool pngImageDataOverflowsRows(const PngImageData& image) {
    return image.compressed > 2 * image.rowBytes + 4096;
}

}  // namespace engine::image_format

namespace engine::image_decoder {

std::string tooLarge(long long width, long long height, int maxSide) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
           std::to_string(maxSide) + " a side";
}

}  // namespace engine::image_decoder
