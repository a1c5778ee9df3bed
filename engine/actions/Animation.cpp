// Animation: building one from frames or files and totalling its delay units.
#include "engine/actions/Animation.h"

#include "engine/assets/TextureCache.h"

namespace engine {

Animation* Animation::create() {
    return createAutoreleased<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
    return createAutoreleased<Animation>([&](Animation& a) {
        // Null entries are dropped by addSpriteFrame and each frame kept lasts one delay unit, so
        // three frames at 0.2 s a unit make a 0.6 s loop.
        for (SpriteFrame* frame : frames) a.addSpriteFrame(frame);
        a.delayPerUnit_ = delayPerUnit;
        a.loops_ = loops;
        return true;
    });
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    // An Animate copies frame starts and total time when it is created, so a frame added here
    // afterwards does not lengthen it.
    if (frame) frames_.push_back({RefPtr<SpriteFrame>(frame), delayUnits});
}

void Animation::addSpriteFrameWithFileName(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return;
    SpriteFrame* frame = SpriteFrame::create(texture, Rect{Vec2{}, texture->contentSize()});
    if (!frame) return;
    frame->setName(file);
    addSpriteFrame(frame);
}

double Animation::getTotalDelayUnits() const {
    // Summed in double and in frame order, just as Animate adds up its frame starts, so the two
    // agree.
    double units = 0;
    for (const Frame& frame : frames_) units += frame.delayUnits;
    return units;
}

}  // namespace engine
