// TouchDispatcher: hands touches to targeted handlers by priority, then to standard ones.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/TouchDelegate.h"

namespace engine {

class Touch;

// Hands touches to handlers. Targeted handlers first, by priority (lower first; within one
// priority the one registered last is asked first): a handler claims a touch by returning true
// from onTouchBegan, only claimed touches reach its moved/ended/cancelled, and a swallowing
// handler's claimed touch goes to no later handler. Then every standard handler, by priority
// in the same way, gets the touches nobody swallowed.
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

    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesMoved(const std::vector<Touch*>& touches);
    void touchesEnded(const std::vector<Touch*>& touches);
    void touchesCancelled(const std::vector<Touch*>& touches);

  private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler;
    using HandlerList = std::vector<std::shared_ptr<Handler>>;

    void insert(HandlerList& list, std::shared_ptr<Handler> handler);
    void dispatch(const std::vector<Touch*>& touches, Phase phase);

    HandlerList targeted_;
    HandlerList standard_;
    bool dispatchEvents_ = true;
};

}  // namespace engine
