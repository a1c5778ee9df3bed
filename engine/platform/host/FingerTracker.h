// FingerTracker: the game's finger ids for a window's mouse and touch-screen fingers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace engine {

// One touch as the game gets it: a TouchPhase as its number, the game's finger id, the point.
struct FingerTouch {
    int phase;
    int id;
    float x, y;
};

// The fingers of a window, as the desktop window and the web page both count them: the mouse
// is one finger (id 0) from press to release; each touch-screen finger, known by the
// platform's own id, gets a game id of its own from 1 up, counted afresh once all are lifted.
// Each call answers with the touch the game gets, or nothing when the call changes nothing: a
// second press, or a move or release of a finger that is not down. At most kMaxFingers
// touch-screen fingers are down at once: one more is refused, said in the log once until a
// finger lifts, so fingers the platform never lifts cannot pile up.
class FingerTracker {
  public:
    static constexpr int kMouseTouchId = 0;
    static constexpr std::size_t kMaxFingers = 10;

    std::optional<FingerTouch> mouseDown(float x, float y);
    std::optional<FingerTouch> mouseMoved(float x, float y);
    std::optional<FingerTouch> mouseUp(float x, float y);

    std::optional<FingerTouch> fingerDown(std::int64_t finger, float x, float y);
    std::optional<FingerTouch> fingerMoved(std::int64_t finger, float x, float y);
    // Lifted, or taken away by the platform (cancelled).
    std::optional<FingerTouch> fingerUp(std::int64_t finger, float x, float y,
                                        bool cancelled = false);

    // Every finger still down is lost with the window: its touch is cancelled, not ended.
    std::vector<FingerTouch> cancelAll();

  private:
    struct Finger {
        int id;
        float x, y;
    };

    bool mouseDown_ = false;
    float mouseX_ = 0, mouseY_ = 0;
    std::map<std::int64_t, Finger> fingers_;
    int nextFingerId_ = 1;
    bool refusing_ = false;  // the table is full and that has been said
};

}  // namespace engine
