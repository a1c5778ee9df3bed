// Counting a window's fingers: the mouse as finger 0, touch-screen fingers from 1 up.
#include "engine/platform/host/FingerTracker.h"

#include "engine/base/Log.h"

namespace engine {

bool FingerTracker::mouseDown(float x, float y) {
    if (mouseDown_) return false;
    mouseDown_ = true;
    mouseX_ = x;
    mouseY_ = y;
    host_.touchBegan(kMouseTouchId, x, y);
    return true;
}

bool FingerTracker::mouseMoved(float x, float y) {
    if (!mouseDown_) return false;
    mouseX_ = x;
    mouseY_ = y;
    host_.touchMoved(kMouseTouchId, x, y);
    return true;
}

bool FingerTracker::mouseUp(float x, float y) {
    if (!mouseDown_) return false;
    mouseDown_ = false;
    host_.touchEnded(kMouseTouchId, x, y);
    return true;
}

void FingerTracker::fingerDown(std::int64_t finger, float x, float y) {
    if (fingers_.count(finger)) return;
    if (fingers_.size() >= kMaxFingers) {
        if (!refusing_)
            log("Touch: a finger is refused, %zu fingers are down already", fingers_.size());
        refusing_ = true;
        return;
    }
    const int id = nextFingerId_++;
    fingers_.emplace(finger, Finger{id, x, y});
    host_.touchBegan(id, x, y);
}

void FingerTracker::fingerMoved(std::int64_t finger, float x, float y) {
    const auto found = fingers_.find(finger);
    if (found == fingers_.end()) return;
    found->second.x = x;
    found->second.y = y;
    host_.touchMoved(found->second.id, x, y);
}

void FingerTracker::fingerUp(std::int64_t finger, float x, float y, bool cancelled) {
    const auto found = fingers_.find(finger);
    if (found == fingers_.end()) return;
    const int id = found->second.id;
    fingers_.erase(found);
    refusing_ = false;
    if (fingers_.empty()) nextFingerId_ = 1;
    if (cancelled)
        host_.touchCancelled(id, x, y);
    else
        host_.touchEnded(id, x, y);
}

void FingerTracker::cancelAll() {
    if (mouseDown_) {
        mouseDown_ = false;
        host_.touchCancelled(kMouseTouchId, mouseX_, mouseY_);
    }
    for (const auto& entry : fingers_)
        host_.touchCancelled(entry.second.id, entry.second.x, entry.second.y);
    fingers_.clear();
    nextFingerId_ = 1;
    refusing_ = false;
}

}  // namespace engine
