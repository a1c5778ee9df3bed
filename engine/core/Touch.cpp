// Touch: creating one at a point and moving it.
#include "engine/core/Touch.h"

namespace engine {

Touch* Touch::create(int id, Vec2 view, Vec2 design) {
    return createAutoreleased<Touch>([&](Touch& t) { return t.init(id, view, design); });
}

bool Touch::init(int id, Vec2 view, Vec2 design) {
    id_ = id;
    view_ = previousView_ = startView_ = view;
    location_ = previousLocation_ = startLocation_ = design;
    return true;
}

void Touch::moveTo(Vec2 view, Vec2 design) {
    previousView_ = view_;
    previousLocation_ = location_;
    view_ = view;
    location_ = design;
}

}  // namespace engine
