/*
 * Tables of windows and touch points check how a 768 × 1024 picture is fitted into a window and
 * how window points are turned into picture points. Both tests build the box with Letterbox::fit.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/platform/host/Letterbox.h"

namespace {

using engine::Letterbox;

TEST(Letterbox, TheDesignKeepsItsShapeCentredInAnyWindow) {
    struct Case {
        int windowW, windowH;
        Letterbox expected;
    };
    // For 1920 × 1080 the height is the limit: 1080 · 768 / 1024 = 810 wide, and the spare 1110
    // halves to 555. Odd spare space rounds down, so 300 − 225 = 75 gives x = 37.
    const Case cases[] = {
        {768, 1024, {0, 0, 768, 1024}},     // the design's own shape: no bars
        {1000, 1024, {116, 0, 768, 1024}},  // wider: bars left and right
        {768, 1600, {0, 288, 768, 1024}},   // taller: bars above and below
        {1920, 1080, {555, 0, 810, 1080}},  // a wide screen
        {1024, 1280, {32, 0, 960, 1280}},
        {241, 320, {0, 0, 240, 320}},  // one column over: rounding keeps 3:4
        {300, 300, {37, 0, 225, 300}},
        {0, 100, {0, 0, 0, 0}},  // no window: nothing to draw into
    };
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::fit(c.windowW, c.windowH, 768, 1024);
        EXPECT_EQ(
            (std::array<int, 4>{box.x, box.y, box.width, box.height}),
            (std::array<int, 4>{c.expected.x, c.expected.y, c.expected.width, c.expected.height}))
            << c.windowW << "x" << c.windowH;
    }
}

TEST(Letterbox, TouchesInTheBarsAreOutsideAndInsideOnesArePointsOfThePicture) {
    const Letterbox box = Letterbox::fit(1000, 1024, 768, 1024);
    struct Case {
        float x, y;
        bool inside;
        float px, py;  // held to the picture's edges
    };
    // The box starts at x = 116, so 514 becomes 398. The left edge is inside, but the right one at
    // 116 + 768 = 884 is outside.
    const Case cases[] = {
        {50, 500, false, 0, 500},
        {115.9f, 10, false, 0, 10},
        {116, 0, true, 0, 0},
        {514, 788, true, 398, 788},
        {883.9f, 1023, true, 767.9f, 1023},
        {884, 500, false, 768, 500},
        {990, 1200, false, 768, 1024},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.contains(c.x, c.y), c.inside) << c.x << "," << c.y;
        // Neither −1 is an expected result, so an output left unwritten fails the comparison.
        float px = -1, py = -1;
        box.toPicture(c.x, c.y, px, py);
        EXPECT_FLOAT_EQ(px, c.px) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(py, c.py) << c.x << "," << c.y;
    }
}

}  // namespace
