// FrameDisplay: a node that shows one sprite frame at a time, as a frame animation drives it.
#pragma once

namespace engine {

class SpriteFrame;

// What a frame animation drives: a node that shows one sprite frame at a time.
class FrameDisplay {
  public:
    virtual ~FrameDisplay() = default;
    virtual void setDisplayFrame(SpriteFrame* frame) = 0;
    // What the node shows now (a frame describing it), or null when it shows nothing.
    virtual SpriteFrame* getDisplayFrame() const = 0;
};

}  // namespace engine
