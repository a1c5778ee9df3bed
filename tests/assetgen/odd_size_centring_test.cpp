// A routine that centres its drawing on the canvas centres it on odd sizes too ("Icon.png" is
// 57 pixels, "Icon-Small.png" 29): half the height is not rounded down to a whole pixel.

#include <gtest/gtest.h>

#include "Canvas.h"
#include "Manifest.h"
#include "draw/Ui.h"

using namespace assetgen;

namespace {

struct Centroid {
    double x = 0, y = 0;
};

// The alpha-weighted centre of what is drawn, in pixels from the top-left corner.
Centroid alphaCentroid(const Canvas& c) {
    const std::vector<uint8_t> rgba = c.rgba();
    double sum = 0, sx = 0, sy = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const double a = rgba[(static_cast<size_t>(y) * c.width() + x) * 4 + 3];
            sum += a;
            sx += a * (x + 0.5);
            sy += a * (y + 0.5);
        }
    EXPECT_GT(sum, 0.0) << "nothing drawn";
    return {sx / sum, sy / sum};
}

}  // namespace

// The spark is a four-pointed sparkle in a round glow: symmetric, so its centre of weight is the
// centre it was drawn at.
TEST(OddSizeCentring, TheSparkSitsOnTheCanvasCentre) {
    for (int size : {29, 32, 33, 57}) {
        Canvas canvas(size, size);
        AssetSpec asset;
        asset.width = asset.height = size;
        draw::spark(canvas, asset);
        const Centroid c = alphaCentroid(canvas);
        EXPECT_NEAR(c.x, size / 2.0, 0.05) << size << " pixels";
        EXPECT_NEAR(c.y, size / 2.0, 0.05) << size << " pixels";
    }
}
