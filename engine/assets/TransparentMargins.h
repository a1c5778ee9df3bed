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

// The stored box (its texels given, rows top down) cut into bands of `rows` rows, each
// narrowed to the columns where it or the row either side of it holds a texel that shows, and
// one column either side: drawing only the bands draws every texel that shows with the texels
// its filtering reads, and no more. In picture pixels; bands with nothing in them are left out.
std::vector<PixelBox> visibleBands(const std::uint8_t* stored, const PixelBox& box, int rows);

// Within a band of the stored box, the widest run of columns whose texels are all opaque
// across the band's rows and the row either side, less one column at each end: every
// sample taken inside it, nearest or bilinear, is opaque, so it may be drawn without blending.
// Empty (0 wide) when there is no such run at least minWidth wide.
PixelBox opaqueCore(const std::uint8_t* stored, const PixelBox& box, const PixelBox& band,
                    int minWidth);

// The box's texels of a picture `width` texels wide, in a buffer of their own (rows top down).
std::vector<std::uint8_t> copyOfBox(const std::uint8_t* rgba, int width, const PixelBox& box);

}  // namespace engine
