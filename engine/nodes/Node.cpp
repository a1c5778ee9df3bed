// Node: children in draw order, transforms and space conversion, actions, schedules, visiting.
#include "engine/nodes/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/core/Scheduler.h"

namespace engine {

namespace {
// Keeps the scene tree: a node holds a reference to each child in a sorted list, and a child has a
// bare pointer back to its parent. addChild and removeChild keep the two sides in step and pass
// the running state down through onEnter and onExit, which also resume and pause actions and
// schedules. nodeToParentTransform is the base of all placement: visit multiplies it down the tree
// to draw, nodeToWorldTransform up the tree to convert points.
std::uint64_t g_creationCounter = 0;

// Equal z falls back to the order of creation, not of adding: a node made first but added second
// still draws below the other.
bool drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder())
        return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getCreationOrder() < b->getCreationOrder();
}

// A snapshot of the children that keeps them alive while callbacks change the real list.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    return {children.begin(), children.end()};
}
}  // namespace

Node* Node::create() {
    return createAutoreleased<Node>();
}

Node::Node() : creationOrder_(++g_creationCounter) {}

Node::~Node() {
    // The update schedule captures a bare this, so it must not outlive the node.
    ActionManager::getInstance().removeAllActionsFromTarget(this);
    Scheduler::getInstance().unscheduleAllForTarget(this);
    for (Node* child : children_) {
        // A child held elsewhere outlives this node, and its parent pointer would then point at
        // freed memory.
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::setPosition(Vec2 position) {
    position_ = position;
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

// The reference taken here is given back by removeChild or by the destructor. A child that already
// has a parent is refused, so a node is in one list at a time.
void Node::addChild(Node* child, int z, int tag) {
    if (!child) return;
    if (child->parent_) {
        logWarning("Node::addChild: the child already has a parent; not added");
        return;
    }
    // A node under itself would make the tree a loop that every visit walks forever.
    bool loop = false;
    // Climbs from this node to the root; meeting the child on the way means it is this node or one
    // of its ancestors.
    for (const Node* n = this; n && !loop; n = n->parent_) loop = n == child;
    ENGINE_ASSERT(!loop, "a node added under itself");
    if (loop) return;
    child->retain();
    child->parent_ = this;
    child->z_ = z;
    child->tag_ = tag;
    // Inserting at the upper bound keeps the list sorted without sorting it all: among z values 0,
    // 0 and 5, a newly made child with z 0 goes third, before the 5.
    children_.insert(std::upper_bound(children_.begin(), children_.end(), child, drawsBefore),
                     child);
    // Last, so that the child enters with its parent set and its place in the list taken.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Keeps the child alive to the end, even if a callback removes it or the release below drops
    // the last other reference.
    RefPtr<Node> keep = child;
    // Exit comes before cleanup, and the child is still attached for both, so their code can still
    // reach the parent.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit or cleanup may have changed the list: look the child up again.
    it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // A child that a callback adds during the walk is not in the snapshot, so it stays.
    for (const RefPtr<Node>& child : snapshot(children_)) removeChild(child.get(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // When children share a tag, the first in draw order is returned.
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::sortChildren() {
    std::stable_sort(children_.begin(), children_.end(), drawsBefore);
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->z_ = z;
    // Both addChild's search and visit's split at z 0 depend on the order, so it is restored at
    // once.
    sortChildren();
}

void Node::onEnter() {
    // Set before the walk, so a child added by a callback enters through addChild. The check below
    // skips snapshot children that have been removed or are running already.
    running_ = true;
    resumeSchedulerAndActions();
    for (const RefPtr<Node>& child : snapshot(children_))
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    running_ = false;
    pauseSchedulerAndActions();
    for (const RefPtr<Node>& child : snapshot(children_))
        if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (const RefPtr<Node>& child : snapshot(children_)) child->cleanup();
}

AffineTransform Node::nodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    float x = position_.x;
    float y = position_.y;
    // Adds the anchor that is subtracted below, so an unscaled, unrotated node has its bottom-left
    // corner at its position: size 100 by 50, anchor (0.5, 0.5) and position (10, 20) give (60,
    // 45) here and (10, 20) at the end.
    if (ignoreAnchor_) {
        x += anchor.x;
        y += anchor.y;
    }
    // Clockwise degrees are a negative angle in the y-up plane.
    const double radians = -static_cast<double>(rotation_) * std::numbers::pi / 180.0;
    const float cosine = rotation_ == 0 ? 1.0f : static_cast<float>(std::cos(radians));
    const float sine = rotation_ == 0 ? 0.0f : static_cast<float>(std::sin(radians));
    // Scales first, then rotates, so unequal scales stretch the node along its own axes.
    AffineTransform t{cosine * scaleX_, sine * scaleX_, -sine * scaleY_, cosine * scaleY_, x, y};
    // Makes the anchor point, not the bottom-left corner, land on x, y: with width 100, anchor x
    // 0.5, scale 2 and no rotation, the corner moves left by 100.
    t.tx -= t.a * anchor.x + t.c * anchor.y;
    t.ty -= t.b * anchor.x + t.d * anchor.y;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor goes on the left, so a point passes through the nearest parent first and the
    // root last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's space, not the world's.
    return nodeToParentTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return worldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
    // Measured from the anchor point: in a node of 100 by 50 with anchor (0.5, 0.5), local (50,
    // 25) becomes (0, 0).
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Action* Node::runAction(Action* action) {
    // A node that is not running gets its action paused, and onEnter resumes it.
    if (action) ActionManager::getInstance().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    ActionManager::getInstance().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    ActionManager::getInstance().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    ActionManager::getInstance().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return ActionManager::getInstance().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return ActionManager::getInstance().numberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate(int priority) {
    Scheduler::getInstance().scheduleUpdate([this](float dt) { update(dt); }, this, priority,
                                            !running_);
}

void Node::unscheduleUpdate() {
    Scheduler::getInstance().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval,
                    unsigned repeat, float delay) {
    Scheduler::getInstance().schedule(std::move(callback), this, key, interval, repeat, delay,
                                      !running_);
}

void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay) {
    // The two zeros are the interval and the repeat count; the delay comes last.
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    Scheduler::getInstance().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Scheduler::getInstance().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    Scheduler::getInstance().unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    Scheduler::getInstance().pauseTarget(this);
    ActionManager::getInstance().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Scheduler::getInstance().resumeTarget(this);
    ActionManager::getInstance().resumeTarget(this);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Returns before the children, so an invisible node hides its whole subtree.
    if (!visible_) return;
    const AffineTransform toWorld = parentToWorld * nodeToParentTransform();
    auto it = children_.begin();
    // The iterator carries on into the loop after draw, which works only on a sorted list: with z
    // values -1, 0 and 2, the first child is drawn behind this node and the other two over it.
    for (; it != children_.end() && (*it)->z_ < 0; ++it) (*it)->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; it != children_.end(); ++it) (*it)->visit(renderer, toWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
