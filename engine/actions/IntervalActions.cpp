// Interval actions: each takes its start from the target and interpolates to its end value.
#include "engine/actions/IntervalActions.h"

#include <cmath>

#include "engine/nodes/Node.h"

namespace engine {

namespace {

float lerp(float from, float to, float t) {
    // Returning the end value itself avoids the rounding that from + (to - from) can leave, so an
    // action lands exactly on its target value.
    return t >= 1 ? to : from + (to - from) * t;
}

Vec2 lerp(Vec2 from, Vec2 to, float t) {
    return {lerp(from.x, to.x, t), lerp(from.y, to.y, t)};
}

// The factories share one shape: a fresh action with its duration and its own set-up.
template <class T, class Setup>
T* makeInterval(float duration, Setup&& setup) {
    return createAutoreleased<T>([&](T& action) {
        action.setDuration(duration);
        setup(action);
        return true;
    });
}

}  // namespace

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return makeInterval<MoveTo>(duration, [&](MoveTo& a) { a.end_ = position; });
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start rather than at creation, so a move later in a sequence sets out from
    // wherever the earlier parts left the node.
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(start_, end_, t));
}

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return makeInterval<MoveBy>(duration, [&](MoveBy& a) { a.delta_ = delta; });
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    // The position is worked out from start_ on each update, not added to the current one, so step
    // size does not matter, but a position set elsewhere meanwhile is overwritten. From x = 10
    // with a delta of 20, t = 0.5 gives 20.
    if (target_) target_->setPosition(lerp(start_, start_ + delta_, t));
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return makeInterval<ScaleTo>(duration, [&](ScaleTo& a) {
        a.endX_ = scaleX;
        a.endY_ = scaleY;
    });
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return makeInterval<RotateTo>(duration, [&](RotateTo& a) { a.end_ = degrees; });
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // fmod keeps the sign and leaves less than a full turn; the two tests then pick the shorter
    // way round. From 350 to 10 the difference is -340, which becomes +20.
    float diff = std::fmod(end_ - start_, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    diff_ = diff;
}

void RotateTo::update(float t) {
    // The last update sets end_ as given: in a turn from 350 to 10 the angle climbs towards 370,
    // then is stored as 10.
    if (target_) target_->setRotation(t >= 1 ? end_ : start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    return makeInterval<RotateBy>(duration, [&](RotateBy& a) { a.delta_ = deltaDegrees; });
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // Unlike RotateTo, the delta is not folded into half a turn, so 720 degrees spins twice.
    if (target_) target_->setRotation(lerp(start_, start_ + delta_, t));
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return makeInterval<FadeTo>(duration, [&](FadeTo& a) { a.end_ = opacity; });
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    const float value = lerp(float(start_), float(end_), t);
    // Rounded to nearest rather than cut off: fading 0 to 255, t = 0.5 gives 127.5 and so 128. For
    // t from 0 to 1 the value stays between the two ends and fits the byte.
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

DelayTime* DelayTime::create(float duration) {
    // Nothing to set up beyond the duration, which in a sequence pushes back the start of whatever
    // follows.
    return makeInterval<DelayTime>(duration, [](DelayTime&) {});
}

}  // namespace engine
