// Animate: finding the frame due at each moment, showing it, and restoring the earlier one.
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/FrameDisplay.h"
#include "engine/base/Timing.h"
#include "engine/nodes/Node.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    return createAutoreleased<Animate>([&](Animate& a) {
        a.animation_ = animation;
        double units = 0;
        for (const Animation::Frame& frame : animation->getFrames()) {
            a.starts_.push_back(units * animation->getDelayPerUnit());
            units += frame.delayUnits;
        }
        a.loopDuration_ = animation->getLoopDuration();
        a.total_ = animation->getDuration();
        a.setDuration(static_cast<float>(a.total_));
        return true;
    });
}

void Animate::show(SpriteFrame* frame) {
    if (auto* display = dynamic_cast<FrameDisplay*>(target_)) display->setDisplayFrame(frame);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shown_ = -1;
    original_.reset();
    auto* display = dynamic_cast<FrameDisplay*>(target);
    restore_ = display && animation_->getRestoreOriginalFrame();
    if (restore_) original_ = display->getDisplayFrame();  // null for an empty sprite
}

void Animate::stop() {
    if (target_ && restore_) show(original_.get());
    restore_ = false;
    original_.reset();
    ActionInterval::stop();
}

void Animate::step(float dt) {
    // Driven by its own clock the elapsed time is exact even for billions of loops; inside a
    // composite the progress handed to update() is all there is.
    stepping_ = true;
    ActionInterval::step(dt);
    stepping_ = false;
}

void Animate::update(float t) {
    double seconds = t >= 1 ? total_ : static_cast<double>(t) * total_;
    if (stepping_ && t < 1) seconds = std::clamp(elapsed_, 0.0, total_);
    showAt(seconds);
}

void Animate::showAt(double seconds) {
    const auto& frames = animation_->getFrames();
    if (!target_ || frames.empty()) return;
    int index = static_cast<int>(frames.size()) - 1;
    if (loopDuration_ > 0) {
        // A frame shows once its start has passed by more than the tolerance, so the step that
        // lands on a boundary still shows the frame that ends there.
        const double late = seconds - kTimeTolerance;
        if (late <= 0) return;
        const double loops = std::max(1u, animation_->getLoops());
        const double loop = std::min(std::floor(late / loopDuration_), loops - 1);
        const double within = late - loop * loopDuration_;
        const auto after = std::lower_bound(starts_.begin(), starts_.end(), within);
        if (after == starts_.begin()) return;  // exactly on a loop boundary: keep the last frame
        // (Frames let go of since the action was made show nothing new.)
        index =
            std::min(static_cast<int>(after - starts_.begin()), static_cast<int>(frames.size())) -
            1;
    }
    if (index == shown_) return;
    shown_ = index;
    show(frames[static_cast<std::size_t>(index)].spriteFrame.get());
}

}  // namespace engine
