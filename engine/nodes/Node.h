// Node: the scene-graph node, with its transform, ordered children, actions and schedules.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Renderer;

// The scene-graph node. Position is in the parent's space; rotation in degrees, clockwise;
// separate x and y scale about the anchor point. Children are kept in draw order: by z, then
// by creation (a node made earlier draws first at equal z). A child is retained by its parent.
class Node : public Ref {
  public:
    static Node* create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // --- identity, for the driver's dump and look-ups
    virtual const char* typeName() const { return "Node"; }
    // The image file or frame name the node shows; empty when it shows none.
    virtual std::string imageName() const { return {}; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::uint64_t getCreationOrder() const { return creationOrder_; }

    // --- transform
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(x, position_.y); }
    void setPositionY(float y) { setPosition(position_.x, y); }
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    // Layers and scenes: the position is the bottom-left corner, whatever the anchor; the
    // anchor is still the pivot of scale and rotation.
    void setIgnoreAnchorPointForPosition(bool ignore);
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // --- colour; nodes that draw nothing keep the values. An untinted node reads white.
    virtual void setColor(const Color3B& color) { color_ = color; }
    virtual Color3B getColor() const { return color_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    virtual std::uint8_t getOpacity() const { return opacity_; }

    // --- hierarchy
    virtual void addChild(Node* child, int z, int tag);
    void addChild(Node* child, int z) { addChild(child, z, child ? child->tag_ : -1); }
    void addChild(Node* child) { addChild(child, child ? child->z_ : 0); }
    // cleanup stops the child's actions and timers (and its children's).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    int getLocalZOrder() const { return z_; }
    void reorderChild(Node* child, int z);

    // --- lifecycle: entering the running scene resumes the node's timers and actions, leaving
    // it pauses them; cleanup stops them for good. Children follow in draw order.
    virtual void onEnter();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- geometry
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    // The content rectangle after the node's own transform, in the parent's space. An
    // invisible node keeps its box.
    Rect getBoundingBox() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The same, with the origin at the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertToWorldSpaceAR(Vec2 local) const;

    // --- actions (run by the shared action manager; paused while the node is not running)
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- scheduling (the shared scheduler, keyed by this node and a name)
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0,
                  unsigned repeat = UINT32_MAX - 1, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- drawing: visit draws the node and its children in draw order when visible;
    // draw hands the node's own quads to the renderer.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

  protected:
    void sortChildren();

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    Color3B color_;
    std::uint8_t opacity_ = 255;
    int z_ = 0;
    int tag_ = -1;
    std::string name_;
    std::uint64_t creationOrder_ = 0;
    bool running_ = false;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // each retained
};

}  // namespace engine
