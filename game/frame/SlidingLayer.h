// SlidingLayer: a shelf dragged along one axis that glides when let go and springs back at ends.
#pragma once

#include "engine/nodes/LayerColor.h"

enum SlideDirection { SlideVertical = 0, SlideHorizontal = 1 };

enum Alignment { AlignCenter = 0, AlignLeft = 1, AlignRight = 2, AlignTop = 3, AlignBottom = 4 };

// A scrolling shelf: a coloured layer dragged along one axis inside a window rectangle. After
// release it glides, losing 4 % of its speed each frame, and when pulled past an end it springs
// back a quarter of the remaining way each frame. Nothing is clipped. Touches are tested against
// the window in world coordinates, so the shelf's parent sits at the world origin.
class SlidingLayer : public engine::LayerColor {
  public:
    static SlidingLayer* create(SlideDirection direction, engine::Size contentSize,
                                engine::Rect window, engine::Color4B color);
    const char* typeName() const override { return "SlidingLayer"; }

    bool initSlidingLayer(SlideDirection direction, engine::Size contentSize, engine::Rect window,
                          engine::Color4B color);

    // Adds a child below those added before, the first a margin below the top of the content;
    // the content grows to fit. The child's tag is its index.
    void addChildWithSize(engine::Node* node, engine::Size size, int alignment);

    // Speeds under 0.1 in size stop: 0, and the spring ends.
    float round(float v);

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void update(float dt) override;
    // A shelf that goes away while it is held (its scene left mid-drag) never hears the
    // release: it gives temp back, or every temp-guarded tap after it would stay dead.
    void onExit() override;

    int bounceState() const { return bounce_; }
    float velocity() const { return velocity_; }
    bool isDragging() const { return dragging_; }

  private:
    float along(engine::Vec2 p) const { return direction_ == SlideVertical ? p.y : p.x; }
    // temp says 2 while this shelf is touched; only the shelf that said so says 1 again, so
    // an idle shelf never speaks over one being dragged.
    void holdTemp();
    void releaseTemp();
    // A drag of the shelf is no tap: the items under the finger let go of it.
    void letGoOfItems(const engine::Node& node, engine::Touch* touch);
    void detectPull();
    // Spring or glide by the bounce state; true when a spring ended this frame.
    bool springOrGlide();

    SlideDirection direction_ = SlideVertical;
    engine::Rect window_;
    int bounce_ = 0;
    bool dragging_ = false;
    engine::Vec2 lastTouch_;
    float lastPosition_ = 0;
    bool holdsTemp_ = false;
    float velocity_ = 0;
    int childCount_ = 0;
    float verticalMargin_ = 0;
    float horizontalMargin_ = 0;
};
