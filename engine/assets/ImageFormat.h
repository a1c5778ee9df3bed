// Telling PNG from JPEG by their signatures, and checking a PNG stream is whole.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::image_format {

bool isPNG(const std::uint8_t* data, std::size_t size);
bool isJPEG(const std::uint8_t* data, std::size_t size);

// True when every chunk of a PNG stream is whole with a matching checksum, through its end
// chunk. The decoder skips checksums and forgives a missing end, so a damaged file would
// otherwise come out as a wrong picture.
bool isIntactPNG(const std::uint8_t* data, std::size_t size);

// A PNG stream's image data against its rows: the bytes of compressed data its IDAT chunks
// hold, and the most the rows can take once inflated (every row's filter byte and pixels, in
// every pass of an interlaced picture). Both 0 when the header is unreadable.
struct PngImageData {
    std::uint64_t compressed = 0;
    std::uint64_t rowBytes = 0;
};
PngImageData pngImageData(const std::uint8_t* data, std::size_t size);

// True when compressed image data is far more than any encoder would write for the rows (even
// stored uncompressed, deflate adds a few bytes a block): a file made to keep the decoder
// inflating long after its picture is whole.
bool pngImageDataOverflowsRows(const PngImageData& image);

}  // namespace engine::image_format
