// Animation: sprite frames with delay units, a unit's length, loops and whether to restore.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/SpriteFrame.h"
#include "engine/base/Ref.h"

namespace engine {

// A frame animation: pictures, each shown for a number of delay units, delayPerUnit seconds a
// unit, played loops times. With restoreOriginalFrame, the sprite gets back the picture it had
// before once the animation stops.
class Animation : public Ref {
  public:
    struct Frame {
        RefPtr<SpriteFrame> spriteFrame;
        float delayUnits = 1;
    };

    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1);
    // A frame of the whole image, loaded through the texture cache; a missing image adds
    // nothing (the cache has logged it).
    void addSpriteFrameWithFileName(const std::string& file);
    // Lets go of every frame and the pictures they show (a stopped animation kept for later).
    void removeAllFrames() { frames_.clear(); }

    const std::vector<Frame>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

    double getTotalDelayUnits() const;
    // One loop, in seconds.
    double getLoopDuration() const { return getTotalDelayUnits() * delayPerUnit_; }
    // Every loop, in seconds (loops may be as large as 4294967295).
    double getDuration() const { return getLoopDuration() * loops_; }

    bool init() { return true; }

  private:
    std::vector<Frame> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
