// ActionManager: actions kept per target, added, removed, paused and stepped each frame.
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

struct ActionManager::Element {
    struct Entry {
        RefPtr<Action> action;  // null once removed
        bool fresh = false;     // added during the current frame: first step on the next
    };
    Node* target = nullptr;
    std::vector<Entry> actions;
    bool paused = false;

    static bool live(const Entry& e) { return e.action.get() != nullptr; }
    std::size_t liveCount() const {
        return static_cast<std::size_t>(std::count_if(actions.begin(), actions.end(), live));
    }
    // Stops at the first action still in place: one more action on a node already running
    // thousands costs no walk over them all.
    bool anyLive() const { return std::any_of(actions.begin(), actions.end(), live); }
};

ActionManager& ActionManager::getInstance() {
    static ActionManager manager;
    return manager;
}

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        elements_.push_back(std::make_unique<Element>());
        element = elements_.back().get();
        element->target = target;
        byTarget_[target] = element;
    }
    // A target without running actions takes the caller's word on whether it runs; otherwise
    // it keeps the state its element already has.
    if (!element->anyLive()) element->paused = paused;
    element->actions.push_back({RefPtr<Action>(action), updating_ > 0});
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element& element, std::size_t index) {
    RefPtr<Action> action = std::move(element.actions[index].action);
    dirty_ = true;
    if (action) action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    if (Element* element = find(action->getTarget())) {
        for (std::size_t i = 0; i < element->actions.size(); ++i)
            if (element->actions[i].action.get() == action) {
                removeAt(*element, i);
                break;
            }
    }
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Element* element = find(target)) {
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            const RefPtr<Action>& action = element->actions[i].action;
            if (action && action->getTag() == tag) {
                removeAt(*element, i);
                break;
            }
        }
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Element* element = find(target)) {
        // stop() may run code that touches this list; walk it by index.
        for (std::size_t i = 0; i < element->actions.size(); ++i)
            if (element->actions[i].action) removeAt(*element, i);
    }
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Element* element = find(target))
        for (const auto& entry : element->actions)
            if (entry.action && entry.action->getTag() == tag) return entry.action.get();
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = find(target);
    return element ? element->liveCount() : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

void ActionManager::update(float dt) {
    ++updating_;
    // Elements and entries are never erased while the frame runs, so indices stay valid even
    // when a step adds actions (they go to the end, marked fresh) or removes them (marked null).
    const std::size_t elementCount = elements_.size();
    for (std::size_t e = 0; e < elementCount; ++e) {
        Element* element = elements_[e].get();
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            if (element->paused) break;  // a step may have paused the target
            if (!element->actions[i].action || element->actions[i].fresh) continue;
            RefPtr<Action> action = element->actions[i].action;  // alive through its own step
            action->step(dt);
            // The step may have removed the action or destroyed the target; only an action
            // still in its slot is finished here.
            if (element->actions[i].action == action && action->isDone()) removeAt(*element, i);
        }
    }
    --updating_;
    if (updating_ == 0)
        for (auto& element : elements_)
            for (auto& entry : element->actions) entry.fresh = false;
    compact();
}

void ActionManager::compact() {
    if (updating_ > 0 || !dirty_) return;
    dirty_ = false;
    for (auto& element : elements_)
        std::erase_if(element->actions, [](const Element::Entry& e) { return !e.action; });
    std::erase_if(elements_, [this](const std::unique_ptr<Element>& element) {
        if (!element->actions.empty()) return false;
        byTarget_.erase(element->target);
        return true;
    });
}

void ActionManager::reset() {
    for (auto& element : elements_)
        for (std::size_t i = 0; i < element->actions.size(); ++i) removeAt(*element, i);
    compact();
}

}  // namespace engine
