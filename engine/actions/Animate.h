// Animate: plays an animation's frames on a sprite or any FrameDisplay over the animation's time.
#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/Animation.h"

namespace engine {

// Plays an animation on a sprite, or any node that is a FrameDisplay (on any other node it
// only takes its time). Frame i shows from the
// first step after the delay units before it have passed: 0.9 s a unit over frames a, a, b shows a
// for 1.8 s, then b for 0.9 s. The action lasts every loop of the animation; stopping it puts back
// the sprite's earlier frame when the animation asks for that.
class Animate : public ActionInterval {
  public:
    static Animate* create(Animation* animation);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;

  private:
    void showAt(double seconds);
    void show(SpriteFrame* frame);

    RefPtr<Animation> animation_;
    std::vector<double> starts_;  // seconds into a loop at which each frame begins
    double loopDuration_ = 0;
    double total_ = 0;
    RefPtr<SpriteFrame> original_;
    bool restore_ = false;
    int shown_ = -1;
    bool stepping_ = false;
};

}  // namespace engine
