// MenuItem: what a menu holds, selected under a finger and running its callback when lifted.
#pragma once

#include <functional>

#include "engine/nodes/Node.h"

namespace engine {

// Something a menu can hold: it is selected while a finger is on it and activated (its callback
// runs with the item as sender) when the finger is lifted there. A disabled item never runs
// its callback.
class MenuItem : public Node {
  public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = {});
    bool initWithCallback(Callback callback);
    bool init() override { return initWithCallback({}); }
    const char* typeName() const override { return "MenuItem"; }

    // What runs when the item is activated, with the item as sender (the menu runs it).
    const Callback& getCallback() const { return callback_; }
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // True when the world point lies on the item's content rectangle, in the item's own
    // space, so its scale and rotation count.
    bool containsWorldPoint(Vec2 world) const;

  private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
