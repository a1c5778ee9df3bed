// Input waiting for the GL thread: touches and the back key, in the order the host posted them.
#include "InputQueue.h"

#include <utility>

#include "pelindra/pelindra.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"

namespace pelindra {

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
        switch (e.phase) {
            case PELINDRA_TOUCH_BEGIN:
                view->handleTouchesBegin(1, ids, xs, ys);
                break;
            case PELINDRA_TOUCH_MOVE:
                view->handleTouchesMove(1, ids, xs, ys);
                break;
            case PELINDRA_TOUCH_END:
                view->handleTouchesEnd(1, ids, xs, ys);
                break;
            case PELINDRA_TOUCH_CANCEL:
                view->handleTouchesCancel(1, ids, xs, ys);
                break;
        }
    }
}

}  // namespace pelindra
