// A window's mouse as finger 0 while its button is held, touch-screen fingers by their own ids.
#include "engine/platform/host/WindowTouches.h"

#include <climits>

namespace engine {

namespace {

FingerTouch said(TouchPhase phase, int id, float x, float y) {
    return {static_cast<int>(phase), id, x, y};
}

}  // namespace

std::optional<FingerTouch> WindowTouches::mouseDown(float x, float y) {
    if (mouseHeld_) return std::nullopt;
    mouseHeld_ = true;
    return said(TouchPhase::Began, kMouseTouchId, x, y);
}

std::optional<FingerTouch> WindowTouches::mouseMoved(float x, float y) {
    if (!mouseHeld_) return std::nullopt;
    return said(TouchPhase::Moved, kMouseTouchId, x, y);
}

std::optional<FingerTouch> WindowTouches::mouseUp(float x, float y) {
    if (!mouseHeld_) return std::nullopt;
    mouseHeld_ = false;
    return said(TouchPhase::Ended, kMouseTouchId, x, y);
}

FingerTouch WindowTouches::finger(TouchPhase phase, std::int64_t platformId, float x, float y) {
    return said(phase, fingerId(platformId), x, y);
}

int WindowTouches::fingerId(std::int64_t platformId) {
    // Two's complement wraps a negative id onto the top of the unsigned range, so every id
    // has a place; 0 stays the mouse's.
    const auto folded =
        static_cast<std::uint64_t>(platformId) % static_cast<std::uint64_t>(INT_MAX);
    return static_cast<int>(folded) + 1;
}

}  // namespace engine
