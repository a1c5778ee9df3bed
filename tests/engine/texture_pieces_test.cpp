// The pieces a picture is cut into: every texel that shows is drawn with what its filtering
// reads, nothing twice, opaque pieces read only opaque texels, holes are left out and opaque
// runs of consecutive bands become tall rectangles.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/TexturePieces.h"

namespace engine {
namespace {

enum Texel { kClear, kSoft, kSolid };

struct PiecesCase {
    std::string name;
    int width, height;
    std::function<Texel(int, int)> texel;
    bool opaque;      // every texel opaque
    int tallPieces;   // opaque pieces at least kMinTallRows tall
    int clearColumn;  // a column no piece may cover in the picture's middle row (-1: none)
};

void PrintTo(const PiecesCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<std::uint8_t> pixelsOf(const PiecesCase& c) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(c.width) * c.height * 4, 0);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * c.width + x) * 4];
            const Texel t = c.texel(x, y);
            if (t == kSoft) px[0] = px[1] = px[2] = px[3] = 128;
            if (t == kSolid) px[0] = 200, px[1] = 40, px[2] = 90, px[3] = 255;
        }
    return rgba;
}

bool inside(const PixelBox& b, int x, int y) {
    return x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height;
}

// An opaque block with a soft rim, in the middle of a clear picture.
Texel block(int x, int y, int x0, int y0, int x1, int y1) {
    if (x < x0 - 2 || x >= x1 + 2 || y < y0 - 2 || y >= y1 + 2) return kClear;
    return x < x0 || x >= x1 || y < y0 || y >= y1 ? kSoft : kSolid;
}

class TexturePieces : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(TexturePieces, DrawEveryTexelThatShowsOnceAndOpaqueOnlyWhereOpaque) {
    const PiecesCase& c = GetParam();
    const std::vector<std::uint8_t> rgba = pixelsOf(c);
    const PixelBox box{0, 0, c.width, c.height};
    const TextureLayout layout = chooseLayout(rgba.data(), box);
    EXPECT_EQ(layout.opaque, c.opaque);

    std::vector<int> cover(static_cast<std::size_t>(c.width) * c.height, 0);
    int tall = 0;
    for (const TexturePiece& p : layout.pieces) {
        ASSERT_GT(p.box.width, 0);
        ASSERT_GT(p.box.height, 0);
        for (int y = p.box.y; y < p.box.y + p.box.height; ++y)
            for (int x = p.box.x; x < p.box.x + p.box.width; ++x) {
                ASSERT_TRUE(inside(box, x, y)) << "piece beyond the box";
                ++cover[static_cast<std::size_t>(y) * c.width + x];
            }
        if (!p.opaque) continue;
        if (p.box.height >= kMinTallRows) ++tall;
        // Bilinear samples inside read the texels next to the piece too.
        for (int y = p.box.y - 1; y <= p.box.y + p.box.height; ++y)
            for (int x = p.box.x - 1; x <= p.box.x + p.box.width; ++x)
                if (inside(box, x, y)) {
                    ASSERT_EQ(c.texel(x, y), kSolid)
                        << "opaque piece reads (" << x << ", " << y << ")";
                }
    }
    EXPECT_EQ(tall, c.tallPieces);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            ASSERT_LE(cover[static_cast<std::size_t>(y) * c.width + x], 1)
                << "(" << x << ", " << y << ") drawn twice";
            if (c.texel(x, y) == kClear) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (inside(box, x + dx, y + dy)) {
                        ASSERT_EQ(cover[static_cast<std::size_t>(y + dy) * c.width + x + dx], 1)
                            << "(" << x + dx << ", " << y + dy << ") next to a texel that shows";
                    }
        }
    if (c.clearColumn >= 0) {
        EXPECT_EQ(cover[static_cast<std::size_t>(c.height / 2) * c.width + c.clearColumn], 0)
            << "the hole is drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, TexturePieces,
    ::testing::ValuesIn(std::vector<PiecesCase>{
        {"OpaqueThroughout", 40, 100, [](int, int) { return kSolid; }, true, 1, -1},
        {"TallOpaqueBlock", 200, 200, [](int x, int y) { return block(x, y, 20, 20, 180, 180); },
         false, 1, -1},
        // Two blocks side by side: a band holds two spans and two tall rectangles.
        {"HoleSplitsTheBands", 240, 160,
         [](int x, int y) {
             return x < 120 ? block(x, y, 10, 10, 90, 150) : block(x, y, 150, 10, 230, 150);
         },
         false, 2, 120},
        // Closer than a hole worth skipping: drawn through.
        {"NarrowHoleIsDrawn", 120, 140,
         [](int x, int y) { return x >= 50 && x < 55 ? kClear : block(x, y, 4, 4, 116, 136); },
         false, 2, -1},
        // The block's sides lean: each band's opaque run is a little to the right of the one
        // above, and the rectangle keeps what they share.
        {"LeaningBlock", 300, 256,
         [](int x, int y) { return block(x, y, 20 + y / 8, 4, 220 + y / 8, 252); }, false, 1, -1},
        {"SoftOnly", 64, 64, [](int x, int y) { return x > 3 && y > 3 ? kSoft : kClear; }, false, 0,
         -1},
        {"NothingShows", 16, 16, [](int, int) { return kClear; }, false, 0, 8},
    }),
    [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace engine
