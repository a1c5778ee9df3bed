#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node. Actions of a paused target (a node not in the running scene)
// keep their state and do not advance. A finished action is stopped and released; an action
// removed while it runs is not stepped again and nothing dangles.
class ActionManager {
  public:
    static ActionManager& shared();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);
    void reset();

  private:
    struct Element;
    std::vector<Element> elements_;
};

}  // namespace engine
