// TouchDispatcher: fingers followed, handlers in priority order, touches claimed or swallowed.
#include "engine/core/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/core/GameThread.h"
#include "engine/core/Touch.h"

namespace engine {

namespace {

// The followed touches as the handlers take them; the caller keeps them alive.
std::vector<Touch*> pointers(const std::vector<RefPtr<Touch>>& touches) {
    std::vector<Touch*> raw;
    raw.reserve(touches.size());
    for (const RefPtr<Touch>& touch : touches) raw.push_back(touch.get());
    return raw;
}

}  // namespace

// Turns finger events from the host into calls on registered touch delegates. handleTouches() lets
// fingers_ update the followed touches and passes the changed ones to dispatch(), which the four
// touches methods enter directly. There targeted handlers are asked touch by touch, and standard
// handlers then get what is left as a group. Handler entries are shared between the member lists
// and the copies a running dispatch walks, so a removal marked in one is seen in the other. A
// claim made on began lasts until the touch ends or is cancelled, or the handler is removed.
struct TouchDispatcher::Handler {
    TouchDelegate* delegate = nullptr;
    RefPtr<Ref> keep;
    int priority = 0;
    bool swallows = false;
    bool removed = false;
    std::vector<RefPtr<Touch>> claimed;

    bool hasClaimed(const Touch* touch) const {
        return std::any_of(claimed.begin(), claimed.end(),
                           [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
    }
    void unclaim(const Touch* touch) {
        std::erase_if(claimed, [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
    }
};

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::insert(HandlerList& list, std::shared_ptr<Handler> handler) {
    // Before the first handler of the same or a later priority: registered last, asked first.
    auto at = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<Handler>& h) {
        // With priorities 0, 5, 5, 10 in the list, a new 5 stops at the first 5 and goes in at
        // index 1.
        return h->priority >= handler->priority;
    });
    list.insert(at, std::move(handler));
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority,
                                          bool swallowsTouches) {
    // isRegistered() looks in both lists, so a delegate is either targeted or standard; to switch
    // kind it must be removed first.
    if (!delegate || isRegistered(delegate)) return;
    auto handler = std::make_shared<Handler>();
    handler->delegate = delegate;
    handler->keep = delegate->touchDelegateRef();
    handler->priority = priority;
    handler->swallows = swallowsTouches;
    insert(targeted_, std::move(handler));
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    if (!delegate || isRegistered(delegate)) return;
    auto handler = std::make_shared<Handler>();
    handler->delegate = delegate;
    handler->keep = delegate->touchDelegateRef();
    handler->priority = priority;
    insert(standard_, std::move(handler));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    // The entry leaves the lists at once; a dispatch in progress still holds it (and the
    // object behind it) in its snapshot, sees it removed and skips it.
    for (HandlerList* list : {&targeted_, &standard_}) {
        auto it = std::find_if(list->begin(), list->end(), [&](const std::shared_ptr<Handler>& h) {
            return h->delegate == delegate;
        });
        if (it == list->end()) continue;
        // A reference of our own keeps the entry usable below, after erase() has dropped the
        // list's.
        std::shared_ptr<Handler> handler = *it;
        list->erase(it);
        handler->removed = true;
        handler->claimed.clear();
        // Let go of the object last: releasing it may destroy it, and its destructor may call
        // back in here.
        handler->keep.reset();
    }
}

void TouchDispatcher::removeAllDelegates() {
    HandlerList gone;
    // Both member lists are emptied before any object is released, so a destructor that calls
    // removeDelegate() finds nothing to do.
    gone.swap(targeted_);
    gone.insert(gone.end(), standard_.begin(), standard_.end());
    standard_.clear();
    for (const std::shared_ptr<Handler>& handler : gone) {
        handler->removed = true;
        handler->claimed.clear();
    }
    // A separate pass: releasing an object can run its destructor, and by then every handler must
    // already be marked removed and without claims.
    for (const std::shared_ptr<Handler>& handler : gone) handler->keep.reset();
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    auto same = [&](const std::shared_ptr<Handler>& h) { return h->delegate == delegate; };
    return std::any_of(targeted_.begin(), targeted_.end(), same) ||
           std::any_of(standard_.begin(), standard_.end(), same);
}

void TouchDispatcher::handleTouches(const GLView& view, TouchPhase phase, int n, const int ids[],
                                    const float xs[], const float ys[]) {
    if (!GameThread::check("TouchDispatcher::handleTouches")) return;
    std::vector<RefPtr<Touch>> changed;
    if (phase == TouchPhase::Began)
        changed = fingers_.begin(view, n, ids, xs, ys);
    else if (phase == TouchPhase::Moved)
        changed = fingers_.move(view, n, ids, xs, ys);
    else
        changed = fingers_.lift(view, n, ids, xs, ys);
    dispatch(pointers(changed), phase);
}

void TouchDispatcher::cancelTouches() {
    if (!GameThread::check("TouchDispatcher::cancelTouches")) return;
    dispatch(pointers(fingers_.liftAll()), TouchPhase::Cancelled);
}

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& touches) {
    dispatch(touches, TouchPhase::Began);
}

void TouchDispatcher::touchesMoved(const std::vector<Touch*>& touches) {
    dispatch(touches, TouchPhase::Moved);
}

void TouchDispatcher::touchesEnded(const std::vector<Touch*>& touches) {
    dispatch(touches, TouchPhase::Ended);
}

void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& touches) {
    dispatch(touches, TouchPhase::Cancelled);
}

void TouchDispatcher::dispatch(const std::vector<Touch*>& touches, TouchPhase phase) {
    // When dispatching is off, handleTouches() has still updated its fingers by this point, so the
    // active count stays current while handlers hear nothing.
    if (!dispatchEvents_ || touches.empty()) return;
    // Snapshots: callbacks may register, remove or destroy anything, including themselves.
    const std::vector<RefPtr<Touch>> keepTouches(touches.begin(), touches.end());
    const HandlerList targeted = targeted_;
    const HandlerList standard = standard_;
    // Copying the lists shares the Handler entries, and removal resets the keep inside them. These
    // separate references are what hold the objects until the dispatch returns.
    std::vector<RefPtr<Ref>> alive;
    for (const HandlerList* list : {&targeted, &standard})
        for (const std::shared_ptr<Handler>& handler : *list) alive.push_back(handler->keep);
    // Starts as every touch and shrinks as touches are swallowed. If a swallowing handler claims
    // the first of two, the standard handlers get a list with only the second. The loop below
    // walks the original list, so erasing here does not disturb it.
    std::vector<Touch*> unswallowed = touches;

    for (Touch* touch : touches) {
        for (const std::shared_ptr<Handler>& handler : targeted) {
            // Tested again for each touch, because an earlier callback in this same dispatch may
            // have removed the handler.
            if (handler->removed) continue;
            bool claimed = false;
            if (phase == TouchPhase::Began) {
                claimed = handler->delegate->onTouchBegan(touch);
                // A handler may remove itself inside onTouchBegan and still return true. Its
                // claims were cleared by the removal, so none is added afterwards; the touch still
                // counts as claimed for swallowing below.
                if (claimed && !handler->removed) handler->claimed.emplace_back(touch);
            } else if (handler->hasClaimed(touch)) {
                claimed = true;
                switch (phase) {
                    case TouchPhase::Moved:
                        handler->delegate->onTouchMoved(touch);
                        break;
                    case TouchPhase::Ended:
                        // The claim is dropped before the callback, so a nested dispatch of the
                        // same touch from inside it does not reach this handler again.
                        handler->unclaim(touch);
                        handler->delegate->onTouchEnded(touch);
                        break;
                    case TouchPhase::Cancelled:
                        handler->unclaim(touch);
                        handler->delegate->onTouchCancelled(touch);
                        break;
                    case TouchPhase::Began:
                        break;
                }
            }
            // Applies in every phase: the moves and the end of a swallowed touch are also kept
            // from later targeted handlers and from the standard ones. The break leaves only the
            // handler loop, and the next touch starts again from the first handler.
            if (claimed && handler->swallows) {
                std::erase(unswallowed, touch);
                break;
            }
        }
    }

    // With every touch swallowed, standard handlers are not called at all rather than being given
    // an empty list.
    if (unswallowed.empty()) return;
    for (const std::shared_ptr<Handler>& handler : standard) {
        if (handler->removed) continue;
        switch (phase) {
            case TouchPhase::Began:
                handler->delegate->onTouchesBegan(unswallowed);
                break;
            case TouchPhase::Moved:
                handler->delegate->onTouchesMoved(unswallowed);
                break;
            case TouchPhase::Ended:
                handler->delegate->onTouchesEnded(unswallowed);
                break;
            case TouchPhase::Cancelled:
                handler->delegate->onTouchesCancelled(unswallowed);
                break;
        }
    }
}

}  // namespace engine
