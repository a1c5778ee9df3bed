// Composite actions: splitting time among their parts so each starts and ends on the right step.
#include "engine/actions/CompositeActions.h"

#include <algorithm>

#include "engine/base/Timing.h"

namespace engine {

namespace {

// The time into a composite that progress t stands for; the last update is exactly the end.
double timeAt(float t, double total) {
    return t >= 1 ? total : static_cast<double>(t) * total;
}

// Accumulated frame times can fall a hair short of a boundary; the tolerance counts that as
// arrived, so a part does not end one step late.
bool reached(double time, double end) {
    return time >= end - kTimeTolerance;
}

}  // namespace

// --- Sequence

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>([&](Sequence& s) { return s.init(actions); });
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* action : actions) {
        // Null entries take no slot in either list, which keeps actions_ and starts_ index for
        // index. Durations 0.5, 0 and 1 give starts 0, 0.5 and 0.5 and a total of 1.5.
        if (!action) continue;
        actions_.emplace_back(action);
        starts_.push_back(total_);
        total_ += action->getDuration();
    }
    setDuration(static_cast<float>(total_));
    return true;
}

void Sequence::startWithTarget(Node* target) {
    // No part is started here: update() starts each when its turn comes, so it reads the target as
    // the parts before left it.
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // At most one part is running: those before current_ were stopped as they finished, and those
    // after it were never started.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const double time = timeAt(t, total_);
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_].get();
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double start = starts_[current_];
        const double duration = action->getDuration();
        // At t = 1 every remaining part is finished whatever the rounding. With durations 0.5, 0
        // and 1, the step that reaches 0.5 ends the first, starts and ends the second, and starts
        // the third.
        if (t < 1 && !reached(time, start + duration)) {
            action->update(progressAt(time - start, duration));
            return;
        }
        // This one is over: finish it and go on with the next in the same step.
        action->update(1);
        if (!currentStarted_) return;  // the update stopped the whole sequence
        // The sequence moves on before calling stop(), so if that call stops the whole sequence,
        // the part just finished is not stopped a second time.
        currentStarted_ = false;
        ++current_;
        action->stop();
    }
}

// --- Spawn

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>([&](Spawn& s) { return s.init(actions); });
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        actions_.emplace_back(action);
        total_ = std::max(total_, static_cast<double>(action->getDuration()));
    }
    finished_.assign(actions_.size(), false);
    setDuration(static_cast<float>(total_));
    return true;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    // All parts start before any is updated, so none sees another's progress. Two MoveBy parts
    // share one start position, and the later in the list overwrites the earlier.
    for (auto& action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) {
            // Marked before the call, so a stop() that comes back into this spawn passes over the
            // part.
            finished_[i] = true;
            actions_[i]->stop();
        }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double time = timeAt(t, total_);
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i].get();
        const double duration = action->getDuration();
        // A 0.5 s part beside a 2 s one finishes at t = 0.25 and is skipped from then on, while
        // the longer one goes on.
        if (t < 1 && !reached(time, duration)) {
            action->update(progressAt(time, duration));
            continue;
        }
        action->update(1);
        if (finished_[i]) continue;  // the update stopped the whole spawn
        finished_[i] = true;
        action->stop();
    }
}

// --- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    return createAutoreleased<Repeat>([&](Repeat& r) {
        r.inner_ = action;
        r.times_ = times;
        r.cycleDuration_ = action->getDuration();
        r.setDuration(static_cast<float>(r.cycleDuration_ * times));
        return true;
    });
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    cycle_ = 0;
    // With times_ at 0 the inner action is neither started here nor stopped in stop(), which tests
    // the same bound.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    // cycle_ equals times_ once the last cycle has been stopped in update(), so a repeat that ran
    // to its end does not stop the inner action again.
    if (target_ && cycle_ < times_) inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const double time = timeAt(t, cycleDuration_ * times_);
    while (target_ && cycle_ < times_) {
        // Multiplied out rather than added up, so rounding does not build over many cycles. With
        // 0.1 s cycles, a step from 0.1 to 0.35 finishes the second and third and leaves the
        // fourth half way.
        const double cycleStart = cycle_ * cycleDuration_;
        if (t < 1 && !reached(time, cycleStart + cycleDuration_)) {
            inner_->update(progressAt(time - cycleStart, cycleDuration_));
            return;
        }
        inner_->update(1);
        if (!target_) return;  // the update stopped the repeat
        inner_->stop();
        // Restarting makes the inner action read the target afresh: a MoveBy of 10 repeated three
        // times moves it 30.
        if (++cycle_ < times_) inner_->startWithTarget(target_);
    }
}

// --- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    return createAutoreleased<RepeatForever>([&](RepeatForever& r) {
        r.inner_ = action;
        // This is the length of one cycle only; isDone() stays false however often it passes.
        r.setDuration(action->getDuration());
        return true;
    });
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_) inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    elapsed_ += dt;
    inner_->step(dt);
    while (target_ && inner_->isDone()) {
        // Read before the restart, which begins a new cycle's clock. A 0.5 s action stepped by 1.2
        // s leaves 0.7, runs a second cycle, then carries 0.2 into the third. A cycle that ends
        // within the tolerance leaves a slightly negative value, which keeps the total time true.
        const double leftover = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        if (!target_) return;
        inner_->startWithTarget(target_);
        // A cycle of no length runs once a step rather than forever within one.
        if (inner_->getDuration() <= kTimeTolerance) return;
        inner_->step(static_cast<float>(leftover));
    }
}

}  // namespace engine
