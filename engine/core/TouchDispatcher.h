// TouchDispatcher: follows the host's fingers and hands their touches to handlers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Touch.h"
#include "engine/core/TouchDelegate.h"
#include "engine/core/TouchFingers.h"

namespace engine {

class GLView;

// Follows the host's fingers and hands their touches to handlers. Targeted handlers first, by
// priority (lower first; within one priority the one registered last is asked first): a handler
// claims a touch by returning true from onTouchBegan, only claimed touches reach its
// moved/ended/cancelled, and a swallowing handler's claimed touch goes to no later handler. Then
// every standard handler, by priority in the same way, gets the touches nobody swallowed.
//
// Handlers added during a dispatch are first asked with the next event; handlers removed during
// a dispatch are not called again, and the object behind each handler stays alive until the
// dispatch is over.
class TouchDispatcher {
  public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registering a delegate that is registered already (either kind) does nothing.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const TouchDelegate* delegate) const;

    // Off: events are dropped (nobody is told).
    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }

    // Input from the host: n touches by id at window pixels of `view` (origin top-left, y down),
    // each finger followed from down to up (TouchFingers.h: the bound on fingers, the touch
    // slop) and its touch handed out. Refused, and logged, off the GL thread.
    void handleTouches(const GLView& view, TouchPhase phase, int n, const int ids[],
                       const float xs[], const float ys[]);
    // Fingers down now (ended and cancelled ones are forgotten).
    std::size_t activeTouchCount() const { return fingers_.size(); }
    // Every finger still down is cancelled where it is (the game goes to the background: no
    // lift will come for it); each handler that claimed one gets its touchesCancelled.
    void cancelTouches();
    // Forgets every finger without telling anyone (the director's reset).
    void forgetTouches() { fingers_.clear(); }

    // Touches already followed, handed out as they are.
    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesMoved(const std::vector<Touch*>& touches);
    void touchesEnded(const std::vector<Touch*>& touches);
    void touchesCancelled(const std::vector<Touch*>& touches);

  private:
    struct Handler;
    using HandlerList = std::vector<std::shared_ptr<Handler>>;

    void insert(HandlerList& list, std::shared_ptr<Handler> handler);
    void dispatch(const std::vector<Touch*>& touches, TouchPhase phase);

    TouchFingers fingers_;
    HandlerList targeted_;
    HandlerList standard_;
    bool dispatchEvents_ = true;
};

}  // namespace engine
