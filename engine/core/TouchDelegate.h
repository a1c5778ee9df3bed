// TouchDelegate: what the touch dispatcher calls, one touch at a time or all of an event together.
#pragma once

#include <vector>

namespace engine {

class Ref;
class Touch;

// What the touch dispatcher calls. Targeted handlers get one touch at a time and claim it on
// began; standard handlers get all touches of an event together. The dispatcher keeps the
// object behind touchDelegateRef() alive while it calls into it.
class TouchDelegate {
  public:
    virtual bool onTouchBegan(Touch*) { return false; }
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}

    virtual void onTouchesBegan(const std::vector<Touch*>&) {}
    virtual void onTouchesMoved(const std::vector<Touch*>&) {}
    virtual void onTouchesEnded(const std::vector<Touch*>&) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>&) {}

    virtual Ref* touchDelegateRef() = 0;

  protected:
    ~TouchDelegate() = default;
};

}  // namespace engine
