// Sequence, Spawn, Repeat and RepeatForever: actions made of other actions.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// Runs its actions one after the other. Each starts from the target's state when it is reached,
// and an instant action fires on exactly the step at which the time before it has passed.
class Sequence : public ActionInterval {
  public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    bool init(const std::vector<FiniteTimeAction*>& actions);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> starts_;  // each action's start, in seconds into the sequence
    double total_ = 0;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions together; it lasts as long as the longest, and each shorter one ends at its
// own time.
class Spawn : public ActionInterval {
  public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    bool init(const std::vector<FiniteTimeAction*>& actions);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
    double total_ = 0;
};

// Runs an action a number of times in a row, restarting it from the target's state each time.
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned cycle_ = 0;
    double cycleDuration_ = 0;
};

// Runs an action again and again, never done. The time by which a step overshoots the end of one
// cycle counts towards the next, so cycles keep their length over any number of repeats.
class RepeatForever : public ActionInterval {
  public:
    static RepeatForever* create(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;

  private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
