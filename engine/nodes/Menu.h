// Menu: a set of items that take taps, selecting under the finger and activating on lift.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItem.h"

namespace engine {

// A set of items that take taps. It sits at the window's centre (positioned by its origin,
// like a layer, anchor (0.5, 0.5)), its items placed relative to that point.
//
// Touches: targeted, priority −128, swallowing (subclasses may choose otherwise through
// touchPriority() and swallowsTouches()). A menu takes a touch only while it is enabled and it
// and all its ancestors are visible, and only when the touch begins on an enabled, visible
// item; that item is selected, the selection follows the finger, and the item under the finger
// when it is lifted is activated.
class Menu : public Layer {
  public:
    static constexpr int kHandlerPriority = -128;
    static constexpr float kDefaultPadding = 5;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override { return initWithArray({}); }
    bool initWithArray(const std::vector<MenuItem*>& items);
    const char* typeName() const override { return "Menu"; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Items one under the other (or side by side), centred on the menu's origin, each item's
    // scaled size plus padding apart.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

  protected:
    virtual int touchPriority() const { return kHandlerPriority; }
    virtual bool swallowsTouches() const { return true; }
    // The enabled, visible item under the world point; the one drawn on top wins.
    MenuItem* itemForTouch(Touch* touch) const;

  private:
    bool visibleUpToRoot() const;
    void select(MenuItem* item);

    bool enabled_ = true;
    bool tracking_ = false;
    RefPtr<MenuItem> selected_;
};

}  // namespace engine
