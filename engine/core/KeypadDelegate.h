// KeypadDelegate: what the keypad dispatcher calls for the back and menu keys.
#pragma once

namespace engine {

class Ref;

// What the keypad dispatcher calls: the hardware back and menu keys.
class KeypadDelegate {
  public:
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
    virtual Ref* keypadDelegateRef() = 0;

  protected:
    ~KeypadDelegate() = default;
};

}  // namespace engine
