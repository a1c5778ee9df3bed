// ActionManager: runs every node's actions, holding a paused target's and releasing finished ones.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node. Actions of a paused target (a node not in the running scene)
// keep their state and do not advance. A finished action is stopped and released; an action
// removed while it runs is not stepped again and nothing dangles.
class ActionManager {
  public:
    static ActionManager& getInstance();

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

    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

  private:
    struct Element;
    Element* find(const Node* target) const;
    void removeAt(Element& element, std::size_t index);
    void compact();

    // One element per target, in the order targets got their first action. During update()
    // removed actions and emptied elements are only marked; they are swept when it ends.
    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<const Node*, Element*> byTarget_;
    int updating_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
