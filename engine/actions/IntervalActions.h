// MoveTo/By, ScaleTo, RotateTo/By, FadeTo, DelayTime: linear tweens of one node property.
#pragma once

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Tweens of one node property, linear in time. Each takes its starting value from the target
// when it starts and lands exactly on its end value on its last step.

class MoveTo : public ActionInterval {
  public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Vec2 start_;
    Vec2 end_;
};

class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Vec2 delta_;
    Vec2 start_;
};

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
};

// Turns the short way round (never more than half a turn) and ends on exactly the angle asked.
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float end_ = 0;
    float start_ = 0;
    float diff_ = 0;
};

class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float delta_ = 0;
    float start_ = 0;
};

// Changes the target's opacity through setOpacity, so nodes that pass opacity on (menu items,
// sprites) fade as a whole.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    std::uint8_t start_ = 255;
    std::uint8_t end_ = 255;
};

// Does nothing for its duration; a pause inside a sequence.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    void update(float) override {}
};

}  // namespace engine
