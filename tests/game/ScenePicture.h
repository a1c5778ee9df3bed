#pragma once

// What a scene of the game looks like on the window: the frame the renderer last drew, read
// back, and the few measures the art tests take of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/core/Director.h"
#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"

namespace pelindra::testing {

// An RGBA frame of the window, rows top down (straight alpha).
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    const std::uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    // Largest difference of the colour channels at one pixel.
    int difference(const Picture& other, int x, int y) const {
        const std::uint8_t *a = at(x, y), *b = other.at(x, y);
        return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
    }
};

// A box of window pixels, x to the right and y down; empty while right < left.
struct PixelBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < left; }
    void add(int x, int y) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
};

// The pixels inside `within` (clipped to the frame) where two frames differ by more than
// `tolerance` in some channel.
inline PixelBox changedBox(const Picture& a, const Picture& b, PixelBox within, int tolerance = 2) {
    PixelBox box;
    for (int y = std::max(0, within.top); y <= std::min(a.height - 1, within.bottom); ++y)
        for (int x = std::max(0, within.left); x <= std::min(a.width - 1, within.right); ++x)
            if (a.difference(b, x, y) > tolerance) box.add(x, y);
    return box;
}

// A node's box in window pixels of a window the size of the design (768 × 1024).
inline PixelBox windowBox(const engine::Node& node, int grow = 0) {
    const engine::Rect box = node.getBoundingBox();
    const engine::Vec2 origin = node.getParent()->convertToWorldSpace(box.origin);
    PixelBox p;
    p.left = static_cast<int>(origin.x) - grow;
    p.right = static_cast<int>(origin.x + box.size.width) + grow;
    p.top = 1024 - static_cast<int>(origin.y + box.size.height) - grow;
    p.bottom = 1024 - static_cast<int>(origin.y) + grow;
    return p;
}

inline int changedPixels(const Picture& a, const Picture& b, int tolerance = 2) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) n += a.difference(b, x, y) > tolerance;
    return n;
}

// Runs one frame and reads back what it drew.
inline Picture drawn(driver::Driver& game) {
    game.frames(1);
    Picture p;
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    EXPECT_TRUE(renderer && renderer->readFrame(p.rgba, p.width, p.height));
    return p;
}

// What one item of a strip draws, in design points from the strip's position (x right, y up):
// the strip is moved so that the item stands in the middle of the window, and the frame is drawn
// with and without the item. The strip goes back to where it was.
struct Extent {
    int left = 0, right = 0, bottom = 0, top = 0;
    bool empty = true;
};

inline Extent drawnExtent(driver::Driver& game, engine::Node& strip, engine::Node& item) {
    // The item's corner goes on a whole pixel, so that at its own size its picture is drawn
    // texel for texel and a clear edge stays clear.
    const engine::Vec2 rest = strip.getPosition();
    const engine::Rect box = item.getBoundingBox();
    const engine::Vec2 corner = item.getParent()->convertToWorldSpace(box.origin);
    const float dx = std::round(384 - box.size.width / 2) - corner.x;
    const float dy = std::round(512 - box.size.height / 2) - corner.y;
    strip.setPosition(rest.x + dx, rest.y + dy);
    const int stripX = static_cast<int>(std::lround(strip.getPositionX()));
    const int stripY = static_cast<int>(std::lround(strip.getPositionY()));
    const PixelBox around = windowBox(item, 2);
    const Picture with = drawn(game);
    const bool shown = item.isVisible();
    item.setVisible(false);
    const Picture without = drawn(game);
    item.setVisible(shown);
    strip.setPosition(rest);
    const PixelBox art = changedBox(with, without, around);
    Extent e;
    if (art.empty()) return e;
    e = {art.left - stripX, art.right + 1 - stripX, 1024 - (art.bottom + 1) - stripY,
         1024 - art.top - stripY, false};
    return e;
}

// In the body of a game fixture's test: boots the game with a renderer (with the driver's
// options `given`, or the fixture's own). Without EGL the test is skipped, unless
// PELINDRA_REQUIRE_GL=1 (CI) makes that a failure.
#define BOOT_DRAWING_OR_SKIP() BOOT_DRAWING_OR_SKIP_WITH(options())
#define BOOT_DRAWING_OR_SKIP_WITH(given)                                            \
    do {                                                                            \
        driver::Options drawing = (given);                                          \
        drawing.render = true;                                                      \
        boot(drawing);                                                              \
        if (!engine::Director::getInstance()->getRenderer()) {                      \
            const char* require = std::getenv("PELINDRA_REQUIRE_GL");               \
            if (require && std::string(require) == "1") FAIL() << "no EGL context"; \
            GTEST_SKIP() << "no EGL display on this machine";                       \
        }                                                                           \
    } while (0)

}  // namespace pelindra::testing
