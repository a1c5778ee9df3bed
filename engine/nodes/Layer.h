// Layer: a full-window node that can take touches and the back key while in the running scene.
#pragma once

#include <vector>

#include "engine/core/KeypadDelegate.h"
#include "engine/core/TouchDelegate.h"
#include "engine/nodes/Node.h"

namespace engine {

class Touch;

// A full-window node that can take touches and the back key. Same geometry as a scene: anchor
// (0, 0), the window's size, positioned by its bottom-left corner.
//
// With touch enabled, the layer is a touch handler while it is in the running scene: by default
// a standard one (all touches together) at priority 0; subclasses that want touches one by one
// override registerWithTouchDispatcher() to register targeted instead. With the keypad enabled
// it gets keyBackClicked() while it is in the running scene.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
  public:
    static Layer* create();
    bool init() override;
    const char* typeName() const override { return "Layer"; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setKeypadEnabled(bool enabled);

    virtual void registerWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;

    Ref* touchDelegateRef() override { return this; }
    Ref* keypadDelegateRef() override { return this; }

  private:
    void unregisterTouch();

    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

}  // namespace engine
