// The window's fingers: taking them down within the bound, following them past the slop, lifting.
#include "engine/core/TouchFingers.h"

#include "engine/base/Log.h"
#include "engine/core/GLView.h"
#include "engine/core/TouchSlop.h"

namespace engine {

// Follows the fingers that are down, one Touch per id, and returns the touches each host event
// changed. begin() adds fingers up to a fixed bound, while move() and lift() share follow(), which
// holds a touch at its starting point until the finger leaves the slop. Ids not being followed are
// skipped, so a finger refused by begin() stays silent through its moves and its lift.
std::vector<RefPtr<Touch>> TouchFingers::begin(const GLView& view, int n, const int ids[],
                                               const float xs[], const float ys[]) {
    std::vector<RefPtr<Touch>> touches;
    for (int i = 0; i < n; ++i) {
        // A second began for an id already down is ignored, and the Touch in use keeps its state.
        if (fingers_.count(ids[i])) continue;
        if (fingers_.size() >= kMaxFingers) {
            if (!refusing_)
                log("Touch: finger %d refused, %zu fingers are down already", ids[i],
                    fingers_.size());
            // Limits the log to one line per run of refusals; a followed finger lifting, or
            // clear(), arms it again.
            refusing_ = true;
            continue;
        }
        const Vec2 at{xs[i], ys[i]};
        RefPtr<Touch> touch = Touch::create(ids[i], at, view.convertViewToDesign(at));
        fingers_[ids[i]] = Finger{touch};
        touches.push_back(std::move(touch));
    }
    return touches;
}

std::vector<RefPtr<Touch>> TouchFingers::move(const GLView& view, int n, const int ids[],
                                              const float xs[], const float ys[]) {
    return follow(view, n, ids, xs, ys, Follow::Moves);
}

std::vector<RefPtr<Touch>> TouchFingers::lift(const GLView& view, int n, const int ids[],
                                              const float xs[], const float ys[]) {
    return follow(view, n, ids, xs, ys, Follow::Lifts);
}

std::vector<RefPtr<Touch>> TouchFingers::follow(const GLView& view, int n, const int ids[],
                                                const float xs[], const float ys[], Follow what) {
    std::vector<RefPtr<Touch>> touches;
    for (int i = 0; i < n; ++i) {
        auto it = fingers_.find(ids[i]);
        if (it == fingers_.end()) continue;
        Finger& finger = it->second;
        const Vec2 at{xs[i], ys[i]};
        const Vec2 design = view.convertViewToDesign(at);
        // Once set, leftSlop stays set for this finger, so moving back near the start is still
        // reported as movement.
        if (!finger.leftSlop && TouchSlop::left(*finger.touch, at, design, view.getDensity()))
            finger.leftSlop = true;
        if (finger.leftSlop)
            finger.touch->moveTo(at, design);
        else if (what == Follow::Moves)
            continue;  // still inside the slop: no move at all
        // A lift inside the slop gets here without moveTo(), so the touch ends exactly where it
        // began.
        touches.push_back(finger.touch);
        if (what == Follow::Lifts) {
            // The list above already holds its own reference, so the touch outlives its entry. The
            // finger reference is dead from here on.
            fingers_.erase(it);
            refusing_ = false;
        }
    }
    return touches;
}

std::vector<RefPtr<Touch>> TouchFingers::liftAll() {
    std::vector<RefPtr<Touch>> touches;
    touches.reserve(fingers_.size());
    for (auto& entry : fingers_) touches.push_back(std::move(entry.second.touch));
    clear();
    return touches;
}

void TouchFingers::clear() {
    fingers_.clear();
    refusing_ = false;
}

}  // namespace engine
