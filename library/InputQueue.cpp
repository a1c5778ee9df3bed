// The input queue the GL thread empties each frame, and the two entry points that fill it.
#include "InputQueue.h"

#include <utility>

#include "pelindra/pelindra.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/GameThread.h"
#include "engine/core/Touch.h"

namespace pelindra {

// The dispatcher takes the header's phases as they are numbered.
static_assert(PELINDRA_TOUCH_BEGIN == static_cast<int>(engine::TouchPhase::Began) &&
              PELINDRA_TOUCH_MOVE == static_cast<int>(engine::TouchPhase::Moved) &&
              PELINDRA_TOUCH_END == static_cast<int>(engine::TouchPhase::Ended) &&
              PELINDRA_TOUCH_CANCEL == static_cast<int>(engine::TouchPhase::Cancelled));

InputQueue& input() {
    static InputQueue queue;
    return queue;
}

void InputQueue::post(const Event& event) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (events_.size() >= kLimit) {
        ++dropped_;
        return;
    }
    events_.push_back(event);
}

void InputQueue::postTouch(int phase, int id, float x, float y) {
    post({Event::Kind::Touch, phase, id, x, y});
}

void InputQueue::postBackKey() {
    post({Event::Kind::BackKey, PELINDRA_TOUCH_BEGIN, 0, 0, 0});
}

void InputQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
    dropped_ = 0;
}

void InputQueue::deliver() {
    std::vector<Event> events;
    std::size_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        events.swap(events_);
        std::swap(dropped, dropped_);
    }
    if (dropped)
        engine::log("Input: %zu events dropped while the game was not taking them", dropped);
    engine::Director* director = engine::Director::getInstance();
    for (const Event& e : events) {
        if (e.kind == Event::Kind::BackKey) {
            director->getKeypadDispatcher().dispatchBackClicked();
            continue;
        }
        // The view may go between two events: a touch handler can end the game.
        engine::GLView* view = director->getOpenGLView();
        if (!view) continue;
        const int ids[] = {e.id};
        const float xs[] = {e.x};
        const float ys[] = {e.y};
        director->getTouchDispatcher().handleTouches(
            *view, static_cast<engine::TouchPhase>(e.phase), 1, ids, xs, ys);
    }
}

namespace {

// A host whose input arrives on the GL thread itself needs no wait, unless it posts from a log
// sink (the touch that logged is still being handled) or a new GL thread is taking over (its
// first frame takes the input).
void deliverIfNowIsSafe() {
    if (!engine::GameThread::isCurrent() || engine::Log::inSink()) return;
    if (engine::GameThread::Turn turn = engine::GameThread::Turn::tryNow()) input().deliver();
}

}  // namespace
}  // namespace pelindra

extern "C" {

void pelindra_post_touch(int phase, int id, float x, float y) {
    if (phase < PELINDRA_TOUCH_BEGIN || phase > PELINDRA_TOUCH_CANCEL) return;
    pelindra::input().postTouch(phase, id, x, y);
    pelindra::deliverIfNowIsSafe();
}

void pelindra_post_back_key(void) {
    pelindra::input().postBackKey();
    pelindra::deliverIfNowIsSafe();
}

}  // extern "C"
