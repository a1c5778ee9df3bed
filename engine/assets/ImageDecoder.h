// What a decoder gives back, and the decoding of a whole, checked PNG or JPEG stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::image_decoder {

// What a decoder gives back: width × height straight-alpha RGBA8 pixels, rows top down, or no
// pixels and a short reason ("damaged: ...", "4097 x 10 pixels, more than 4096 a side").
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
};

// The reason given for a picture wider or taller than maxSide.
std::string tooLarge(long long width, long long height, int maxSide);

// A whole, checked PNG or JPEG stream. The size is read from the header first: a picture wider
// or taller than maxSide is refused before any of its pixels are decoded. Damage anywhere
// (a bad checksum, a missing table, a cut-off scan) fails; nothing is made up.
//
// The backend is chosen by the build (PELINDRA_IMAGE_DECODER): libpng and libjpeg-turbo on the
// desktop, phone and headless hosts. Another backend implements these two functions.
Decoded decodePNG(const std::uint8_t* data, std::size_t size, int maxSide);
Decoded decodeJPEG(const std::uint8_t* data, std::size_t size, int maxSide);

}  // namespace engine::image_decoder
