// MenuItem: creating it with a callback, and hit-testing a window point.
#include "engine/nodes/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    return createAutoreleased<MenuItem>(
        [&](MenuItem& item) { return item.initWithCallback(std::move(callback)); });
}

bool MenuItem::initWithCallback(Callback callback) {
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    return true;
}

bool MenuItem::containsWorldPoint(Vec2 world) const {
    const Vec2 local = convertToNodeSpace(world);
    return Rect{0, 0, contentSize_.width, contentSize_.height}.containsPoint(local);
}

}  // namespace engine
