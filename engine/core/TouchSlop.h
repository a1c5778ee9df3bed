// The touch slop: how far a finger must move from where it went down before its moves count.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class Touch;

// A finger on glass never stays still: between down and up a real tap reports a few moves of a
// pixel or three. Until the finger has gone farther than the slop from where it went down, its
// moves are not moves. The slop is Android's 8 dp, measured on the glass in window pixels with
// the host's density; where the host knows no density (a mouse, the headless driver) it is a
// fixed 10 design points.
struct TouchSlop {
    static constexpr float kDp = 8;
    static constexpr float kDesignPointsWithoutDensity = 10;

    // Whether a finger now at `view` (window pixels), `design` (design points) has gone farther
    // than the slop from where `touch` went down. `pixelsPerDp` 0: the density is not known.
    static bool left(const Touch& touch, Vec2 view, Vec2 design, float pixelsPerDp);
};

}  // namespace engine
