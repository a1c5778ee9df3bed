// Actions: starting on a target, stepping elapsed time to done, and firing instant ones once.
#include "engine/actions/Action.h"

#include "engine/base/Timing.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

bool Action::isDone() const {
    return true;
}

void Action::step(float) {}

void Action::update(float) {}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

bool ActionInterval::isDone() const {
    return elapsed_ >= static_cast<double>(duration_) - kTimeTolerance;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    if (isDone()) {
        update(1);  // the last step lands exactly on the end value
        return;
    }
    update(progressAt(elapsed_, duration_));
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;  // set first: the work may stop this action or destroy its target
    update(1);
}

}  // namespace engine
