// FingerTracker: the game's finger ids for a window's mouse and touch-screen fingers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

#include "engine/platform/host/DesktopHost.h"

namespace engine {

// The fingers of a window, as the desktop window and the web page both count them: the mouse
// is one finger (id 0) from press to release; each touch-screen finger, known by the
// platform's own id, gets a game id of its own from 1 up, counted afresh once all are lifted.
// A second press, or a move or release of a finger that is not down, changes nothing. At most
// kMaxFingers touch-screen fingers are down at once: one more is refused, said in the log once
// until a finger lifts, so fingers the platform never lifts cannot pile up.
class FingerTracker {
  public:
    static constexpr int kMouseTouchId = 0;
    static constexpr std::size_t kMaxFingers = 10;

    explicit FingerTracker(DesktopHost& host) : host_(host) {}

    // False when the call changed nothing.
    bool mouseDown(float x, float y);
    bool mouseMoved(float x, float y);
    bool mouseUp(float x, float y);

    void fingerDown(std::int64_t finger, float x, float y);
    void fingerMoved(std::int64_t finger, float x, float y);
    // Lifted, or taken away by the platform (cancelled).
    void fingerUp(std::int64_t finger, float x, float y, bool cancelled = false);

    // Every finger still down is lost with the window: its touch is cancelled, not ended.
    void cancelAll();

  private:
    struct Finger {
        int id;
        float x, y;
    };

    DesktopHost& host_;
    bool mouseDown_ = false;
    float mouseX_ = 0, mouseY_ = 0;
    std::map<std::int64_t, Finger> fingers_;
    int nextFingerId_ = 1;
    bool refusing_ = false;  // the table is full and that has been said
};

}  // namespace engine
