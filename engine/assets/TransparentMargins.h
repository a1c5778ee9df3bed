// The visible box of an RGBA picture, and the box a trimmed texture keeps around it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Texture2D.h"

namespace engine {

// The smallest box holding every texel of a width × height RGBA picture that is not all zero
// (premultiplied: anything that shows under any blend that leaves the background alone where
// nothing is drawn); an empty box (0 × 0) when there is none.
PixelBox visibleBox(const std::uint8_t* rgba, int width, int height);

// The box a trimmed texture keeps: the visible box and one transparent texel around it, inside
// the picture, so that filtering at its edge reads zeros as it did in the whole picture. A
// picture with nothing visible keeps its top-left texel.
PixelBox storedBoxFor(const PixelBox& visible, int width, int height);

// The box's texels of a picture `width` texels wide, in a buffer of their own (rows top down).
std::vector<std::uint8_t> copyOfBox(const std::uint8_t* rgba, int width, const PixelBox& box);

}  // namespace engine
