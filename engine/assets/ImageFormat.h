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

}  // namespace engine::image_format
