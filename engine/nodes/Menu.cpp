// Menu: aligning items, finding the item under a touch, and following a touch to activation.
#include "engine/nodes/Menu.h"

#include "engine/core/Director.h"
#include "engine/core/Touch.h"

namespace engine {

// Lays out items around the menu's origin and turns one touch at a time into a selection and at
// most one callback. onTouchBegan claims the touch by setting tracking_, moves reselect the item
// under the finger, and an end or a cancel clears tracking_ so that another touch can be taken.
Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createAutoreleased<Menu>([&](Menu& menu) { return menu.initWithArray(items); });
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    // Layer::init has the anchor ignored for positioning, so this only changes the point that
    // scale and rotation turn about.
    setAnchorPoint({0.5f, 0.5f});
    const Size win = Director::getInstance()->getWinSize();
    setPosition(win.width / 2, win.height / 2);
    for (MenuItem* item : items) addChild(item);
    return true;
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starts at minus one padding because the loop adds one per item. Heights 20 and 30 with
    // padding 5 give 55, so the items are centred at 27.5 - 10 = 17.5 and 2.5 - 15 = -12.5.
    float height = -padding;
    for (Node* child : children_)
        height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : children_) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (Node* child : children_)
        width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (Node* child : children_) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

void Menu::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, touchPriority(),
                                                                      swallowsTouches());
}

bool Menu::visibleUpToRoot() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    const Vec2 world = touch->getLocation();
    // Backwards, since children_ is in draw order; a child that is not a MenuItem fails the cast
    // and is passed over.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world))
            return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    // Moves within one item stop here, so selected() is not called again for each of them.
    if (item == selected_.get()) return;
    if (selected_) selected_->unselected();
    selected_ = item;
    if (selected_) selected_->selected();
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is refused while the first is tracked, so the two cannot fight over
    // selected_.
    if (tracking_ || !enabled_ || !visibleUpToRoot()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    tracking_ = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracking_) return;
    select(itemForTouch(touch));
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracking_) return;
    // The callback may drop the last other reference to this menu.
    RefPtr<Menu> keep = this;
    select(itemForTouch(touch));
    // Tracking ends and selected_ is emptied before the callback runs, so if the callback makes
    // the menu exit, onExit finds no touch to cancel.
    tracking_ = false;
    RefPtr<MenuItem> item = std::move(selected_);
    if (!item) return;
    item->unselected();
    // Activated: its callback runs, unless it is disabled or no longer this menu's. The callback
    // may remove the item or its whole scene (the item is held) and may replace itself (a copy
    // runs).
    if (item->getParent() != this || !item->isEnabled() || !item->getCallback()) return;
    const MenuItem::Callback callback = item->getCallback();
    callback(item.get());
}

void Menu::onTouchCancelled(Touch*) {
    tracking_ = false;
    select(nullptr);
}

void Menu::onExit() {
    // Without this, tracking_ would stay set and onTouchBegan would refuse touches after the menu
    // is entered again.
    if (tracking_) onTouchCancelled(nullptr);
    Layer::onExit();
}

}  // namespace engine
