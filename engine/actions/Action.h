// Action, FiniteTimeAction, ActionInterval, ActionInstant: what changes a node over time.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// An action changes its target over time. The action manager calls step(dt) once a frame until
// isDone(); an action started mid-way starts from wherever the target is, and a stopped action
// leaves the target where it is.
class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    virtual void step(float dt);
    // t is the progress, 0 … 1.
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Node* target_ = nullptr;  // not retained: the manager drops a target's actions with it
    int tag_ = kInvalidTag;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

  protected:
    float duration_ = 0;
};

// Runs over its duration: elapsed time accumulates every dt from the first step on, and the
// action is done on the step at which elapsed reaches the duration (within 1e-4 s), after its
// last update(1). A 0.3 s action started before a frame ends on the 18th frame at 1/60 s.
class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }

  protected:
    double elapsed_ = 0;
};

// Does its work at once, on its first step.
class ActionInstant : public FiniteTimeAction {
  public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

  private:
    bool done_ = false;
};

}  // namespace engine
