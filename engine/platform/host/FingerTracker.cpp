// Counting a window's fingers: the mouse as finger 0, touch-screen fingers from 1 up.
#include "engine/platform/host/FingerTracker.h"

#include "engine/base/Log.h"
#include "engine/core/Touch.h"

namespace engine {

namespace {

// Turns raw presses, moves and releases into touches with small game ids, and drops those that do
// not fit what is already down. The mouse is kept as a flag and a last point, the screen's fingers
// as a map from platform id to game id and last point. A press has to come first: it makes the
// entry that moves update and a release removes. The last points serve cancelAll, which has no
// event to take a position from.
FingerTouch said(TouchPhase phase, int id, float x, float y) {
    return {static_cast<int>(phase), id, x, y};
}

}  // namespace

std::optional<FingerTouch> FingerTracker::mouseDown(float x, float y) {
    if (mouseDown_) return std::nullopt;
    mouseDown_ = true;
    mouseX_ = x;
    mouseY_ = y;
    return said(TouchPhase::Began, kMouseTouchId, x, y);
}

std::optional<FingerTouch> FingerTracker::mouseMoved(float x, float y) {
    if (!mouseDown_) return std::nullopt;
    mouseX_ = x;
    mouseY_ = y;
    return said(TouchPhase::Moved, kMouseTouchId, x, y);
}

std::optional<FingerTouch> FingerTracker::mouseUp(float x, float y) {
    if (!mouseDown_) return std::nullopt;
    mouseDown_ = false;
    return said(TouchPhase::Ended, kMouseTouchId, x, y);
}

std::optional<FingerTouch> FingerTracker::fingerDown(std::int64_t finger, float x, float y) {
    // Looked up before the limit, so a repeated press of a known finger is never logged as
    // refused.
    if (fingers_.count(finger)) return std::nullopt;
    if (fingers_.size() >= kMaxFingers) {
        if (!refusing_)
            log("Touch: a finger is refused, %zu fingers are down already", fingers_.size());
        refusing_ = true;
        return std::nullopt;
    }
    // An id is not reused while fingers are down: with 1 and 2 down, lifting 1 and pressing again
    // gives 3.
    const int id = nextFingerId_++;
    fingers_.emplace(finger, Finger{id, x, y});
    return said(TouchPhase::Began, id, x, y);
}

std::optional<FingerTouch> FingerTracker::fingerMoved(std::int64_t finger, float x, float y) {
    const auto found = fingers_.find(finger);
    if (found == fingers_.end()) return std::nullopt;
    found->second.x = x;
    found->second.y = y;
    return said(TouchPhase::Moved, found->second.id, x, y);
}

std::optional<FingerTouch> FingerTracker::fingerUp(std::int64_t finger, float x, float y,
                                                   bool cancelled) {
    const auto found = fingers_.find(finger);
    if (found == fingers_.end()) return std::nullopt;
    const int id = found->second.id;
    fingers_.erase(found);
    // A place is free again, so the next refusal is worth a new log line.
    refusing_ = false;
    if (fingers_.empty()) nextFingerId_ = 1;
    return said(cancelled ? TouchPhase::Cancelled : TouchPhase::Ended, id, x, y);
}

std::vector<FingerTouch> FingerTracker::cancelAll() {
    std::vector<FingerTouch> cancelled;
    if (mouseDown_) {
        mouseDown_ = false;
        cancelled.push_back(said(TouchPhase::Cancelled, kMouseTouchId, mouseX_, mouseY_));
    }
    // Collected before the table is emptied; a release that arrives later finds no entry and gives
    // the game no second end.
    for (const auto& entry : fingers_)
        cancelled.push_back(
            said(TouchPhase::Cancelled, entry.second.id, entry.second.x, entry.second.y));
    fingers_.clear();
    nextFingerId_ = 1;
    refusing_ = false;
    return cancelled;
}

}  // namespace engine
