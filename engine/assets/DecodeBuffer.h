// The whole-picture buffer kept from one decode to the next within a frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A scene's pictures are decoded one after another, each into a whole-picture buffer that is
// cut to its visible box and then let go. One such buffer (up to 16 MiB) is kept between them,
// so that each decode does not map and fault in fresh pages only to unmap them again; it goes
// at the end of the frame (dropDecodeBuffer), so it lasts no longer than a burst of loading.
// An empty buffer for a picture of `bytes`: the kept one when it holds that much and not a
// quarter more (a picture kept whole keeps its buffer, slack and all), else a new one.
std::vector<std::uint8_t> takeDecodeBuffer(std::size_t bytes);
// Keeps `buffer` for the next decode if it is larger than the one kept and not over the limit.
void keepDecodeBuffer(std::vector<std::uint8_t>&& buffer);
// Lets the kept buffer go.
void dropDecodeBuffer();

}  // namespace engine
