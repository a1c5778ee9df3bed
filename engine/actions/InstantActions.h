// CallFunc and CallFuncN: actions that call a function once, when reached.
#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace engine {

// Calls a function once, when reached. The function may stop the action, run others on the
// target, or remove and destroy the target.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> function);
    void update(float t) override;

  private:
    std::function<void()> function_;
};

// The same, handing the function the target node.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(std::function<void(Node*)> function);
    void update(float t) override;

  private:
    std::function<void(Node*)> function_;
};

}  // namespace engine
