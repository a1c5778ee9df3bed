// WindowTouches: a window's mouse and touch-screen fingers as the game's touches, with no table.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Touch.h"

namespace engine {

// One touch as the game gets it: a TouchPhase as its number, the game's finger id, the point.
struct FingerTouch {
    int phase;
    int id;
    float x, y;
};

// What the desktop window and the page both make of their pointer events. The mouse is one
// finger (id 0) from press to release; all that is kept is whether the left button is held, so
// that hovering makes no touches and a press on a press, or a release with none, is nothing.
// A touch-screen finger keeps the platform's own id, folded into 1 … INT_MAX so that it is
// never the mouse's. There is no table of fingers here: which are down, how many may be, and
// what a move of one that is not down means is the touch dispatcher's alone (TouchFingers.h),
// the same for every host; so are the fingers still down when the game goes to the background,
// which the library cancels there.
class WindowTouches {
  public:
    static constexpr int kMouseTouchId = 0;

    std::optional<FingerTouch> mouseDown(float x, float y);
    std::optional<FingerTouch> mouseMoved(float x, float y);
    std::optional<FingerTouch> mouseUp(float x, float y);
    // The window went away with the button held: no release will come.
    void forgetMouse() { mouseHeld_ = false; }

    static FingerTouch finger(TouchPhase phase, std::int64_t platformId, float x, float y);
    // The platform's finger id as the game's: distinct ids stay distinct unless they differ by
    // a multiple of INT_MAX, which no platform's fingers down at once do (small counters on
    // X11, Wayland, Windows and the page; one object's address each on a Mac).
    static int fingerId(std::int64_t platformId);

  private:
    bool mouseHeld_ = false;
};

}  // namespace engine
