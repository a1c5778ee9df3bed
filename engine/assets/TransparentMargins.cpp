// Transparent margins: finding the rows and columns that show, and copying out the kept box.
#include "engine/assets/TransparentMargins.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

bool texelShows(const std::uint8_t* px) {
    std::uint32_t v = 0;
    std::memcpy(&v, px, 4);
    return v != 0;
}

// The first texel of a row that shows, or width.
int firstShowing(const std::uint8_t* row, int width) {
    int x = 0;
    // Two texels at a time while the row is long enough.
    for (; x + 2 <= width; x += 2) {
        std::uint64_t v = 0;
        std::memcpy(&v, row + static_cast<std::size_t>(x) * 4, 8);
        if (v != 0) return texelShows(row + static_cast<std::size_t>(x) * 4) ? x : x + 1;
    }
    return x < width && texelShows(row + static_cast<std::size_t>(x) * 4) ? x : width;
}

// One past the last texel of a row that shows, if that is beyond `known`; else known.
int lastShowing(const std::uint8_t* row, int width, int known) {
    for (int x = width; x > known; --x)
        if (texelShows(row + static_cast<std::size_t>(x - 1) * 4)) return x;
    return known;
}

}  // namespace

PixelBox visibleBox(const std::uint8_t* rgba, int width, int height) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    int top = 0;
    while (top < height && firstShowing(rgba + top * stride, width) == width) ++top;
    if (top == height) return {};
    int bottom = height;
    while (bottom > top && firstShowing(rgba + (bottom - 1) * stride, width) == width) --bottom;
    int left = width, right = 0;
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* row = rgba + y * stride;
        left = std::min(left, firstShowing(row, left));
        right = lastShowing(row, width, right);
    }
    return {left, top, right - left, bottom - top};
}

PixelBox storedBoxFor(const PixelBox& visible, int width, int height) {
    if (visible.width <= 0 || visible.height <= 0) return {0, 0, 1, 1};
    const int left = std::max(0, visible.x - 1);
    const int top = std::max(0, visible.y - 1);
    const int right = std::min(width, visible.x + visible.width + 1);
    const int bottom = std::min(height, visible.y + visible.height + 1);
    return {left, top, right - left, bottom - top};
}

std::vector<std::uint8_t> copyOfBox(const std::uint8_t* rgba, int width, const PixelBox& box) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    const std::size_t rowBytes = static_cast<std::size_t>(box.width) * 4;
    std::vector<std::uint8_t> out(box.bytes());
    for (int y = 0; y < box.height; ++y) {
        const std::uint8_t* from = rgba + static_cast<std::size_t>(box.y + y) * stride +
                                   static_cast<std::size_t>(box.x) * 4;
        std::memcpy(out.data() + static_cast<std::size_t>(y) * rowBytes, from, rowBytes);
    }
    return out;
}

}  // namespace engine
