// Layer: registering with the touch dispatcher and the keypad on enter, leaving on exit.
#include "engine/nodes/Layer.h"

#include "engine/core/Director.h"

namespace engine {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0, 0});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher().addStandardDelegate(this, 0);
}

void Layer::unregisterTouch() {
    Director::getInstance()->getTouchDispatcher().removeDelegate(this);
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterTouch();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    KeypadDispatcher& keypad = Director::getInstance()->getKeypadDispatcher();
    if (enabled)
        keypad.addDelegate(this);
    else
        keypad.removeDelegate(this);
}

void Layer::onEnter() {
    // Registered before the children enter, so that a child drawn on top registers later and
    // is asked first.
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) Director::getInstance()->getKeypadDispatcher().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    RefPtr<Layer> keep = this;  // the registrations may hold the last references
    unregisterTouch();
    Director::getInstance()->getKeypadDispatcher().removeDelegate(this);
    Node::onExit();
}

}  // namespace engine
