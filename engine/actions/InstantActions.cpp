// CallFunc and CallFuncN: creating them and calling the function on their one step.
#include "engine/actions/InstantActions.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAutoreleased<CallFunc>([&](CallFunc& a) {
        a.function_ = std::move(function);
        return true;
    });
}

void CallFunc::update(float) {
    // Called through a copy: the function may drop the last reference to this action.
    if (auto function = function_) function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createAutoreleased<CallFuncN>([&](CallFuncN& a) {
        a.function_ = std::move(function);
        return true;
    });
}

void CallFuncN::update(float) {
    if (auto function = function_) function(target_);
}

}  // namespace engine
