#include "Canvas.h"

#include <gtest/gtest.h>

#include "draw/Shapes.h"

using assetgen::Canvas;

namespace {

uint8_t alphaAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
}

}  // namespace

// A feature drawn at a design point must land on the pixel the game shows at that point when the
// sprite's centre stands where the manifest says.
TEST(Canvas, PlaceAtMapsDesignPointsOntoTheSprite) {
    struct Case {
        int w, h;
        double atX, atY, scale;
        double pointX, pointY;
        int pixelX, pixelY;
    };
    const Case cases[] = {
        {768, 1024, 384, 512, 1.0, 100, 900, 100, 124},  // full window: y flips
        {200, 220, 381, 369, 1.0, 383, 317, 102, 162},   // the dark lips below their centre
        {320, 160, 384, 440, 1.0, 239, 452, 15, 68},     // tweezers' tip, 145 left and 12 up
        {100, 100, 50, 50, 2.0, 60, 40, 55, 55},         // drawn for a sprite shown twice as big
    };
    for (const auto& c : cases) {
        Canvas canvas(c.w, c.h);
        canvas.placeAt(c.atX, c.atY, c.scale);
        cairo_rectangle(canvas.cr(), c.pointX - 1.5 * c.scale, c.pointY - 1.5 * c.scale,
                        3 * c.scale, 3 * c.scale);
        cairo_set_source_rgba(canvas.cr(), 1, 1, 1, 1);
        cairo_fill(canvas.cr());
        auto px = canvas.rgba();
        EXPECT_EQ(alphaAt(px, c.w, c.pixelX, c.pixelY), 255) << c.pointX << "," << c.pointY;
        EXPECT_EQ(alphaAt(px, c.w, c.pixelX + 3, c.pixelY), 0);
        EXPECT_EQ(alphaAt(px, c.w, c.pixelX, c.pixelY - 3), 0);
    }
}

TEST(Canvas, PixelsComeOutStraightNotPremultiplied) {
    Canvas canvas(4, 4);
    cairo_set_source_rgba(canvas.cr(), 1.0, 0.5, 0.0, 0.5);
    cairo_paint(canvas.cr());
    auto px = canvas.rgba();
    EXPECT_EQ(px[0], 255);
    EXPECT_NEAR(px[1], 128, 1);
    EXPECT_EQ(px[2], 0);
    EXPECT_NEAR(px[3], 128, 1);
}
