// The touch slop's one rule.
#include "engine/core/TouchSlop.h"

#include "engine/core/Touch.h"

namespace engine {

// Compares with a strict greater-than, so a finger exactly at the slop has not left it: at 2
// pixels per dp, 16 window pixels still count as still.
bool TouchSlop::left(const Touch& touch, Vec2 view, Vec2 design, float pixelsPerDp) {
    if (pixelsPerDp > 0) return view.distance(touch.getStartLocationInView()) > kDp * pixelsPerDp;
    return design.distance(touch.getStartLocation()) > kDesignPointsWithoutDensity;
}

}  // namespace engine
