// GLView: resolution policies and scales, view-to-design conversion, and touches to the dispatcher.
#include "engine/core/GLView.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GameThread.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/core/TouchSlop.h"

namespace engine {

GLView* GLView::create(Size frameSize) {
    return createAutoreleased<GLView>([&](GLView& v) { return v.init(frameSize); });
}

bool GLView::init(Size frameSize) {
    frameSize_ = frameSize;
    return true;
}

void GLView::setFrameSize(Size frameSize) {
    frameSize_ = frameSize;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    designSize_ = {width, height};
    hasDesignSize_ = true;
    policy_ = policy;
}

Size GLView::getDesignResolutionSize() const {
    return hasDesignSize_ ? designSize_ : frameSize_;
}

float GLView::getScaleX() const {
    const Size design = getDesignResolutionSize();
    return design.width > 0 ? frameSize_.width / design.width : 1.0f;
}

float GLView::getScaleY() const {
    const Size design = getDesignResolutionSize();
    return design.height > 0 ? frameSize_.height / design.height : 1.0f;
}

Vec2 GLView::convertViewToDesign(Vec2 view) const {
    const Size design = getDesignResolutionSize();
    return {view.x / getScaleX(), design.height - view.y / getScaleY()};
}

Vec2 GLView::convertDesignToView(Vec2 design) const {
    const Size size = getDesignResolutionSize();
    return {design.x * getScaleX(), (size.height - design.y) * getScaleY()};
}

void GLView::setDensity(float pixelsPerDp) {
    density_ = pixelsPerDp > 0 ? pixelsPerDp : 0;
}

std::vector<Touch*> GLView::collect(int n, const int ids[], const float xs[], const float ys[],
                                    std::vector<RefPtr<Touch>>& keep, Collect what) {
    std::vector<Touch*> touches;
    for (int i = 0; i < n; ++i) {
        auto it = touches_.find(ids[i]);
        if (it == touches_.end()) continue;
        Finger& finger = it->second;
        const Vec2 view{xs[i], ys[i]};
        const Vec2 design = convertViewToDesign(view);
        if (!finger.leftSlop && TouchSlop::left(*finger.touch, view, design, density_))
            finger.leftSlop = true;
        if (finger.leftSlop)
            finger.touch->moveTo(view, design);
        else if (what == Collect::Moves)
            continue;  // still inside the slop: no move at all
        keep.push_back(finger.touch);
        touches.push_back(finger.touch.get());
        if (what == Collect::Ends) {
            touches_.erase(it);
            refusing_ = false;
        }
    }
    return touches;
}

void GLView::handleTouchesBegin(int n, const int ids[], const float xs[], const float ys[]) {
    if (!GameThread::check("GLView::handleTouchesBegin")) return;
    std::vector<RefPtr<Touch>> keep;
    std::vector<Touch*> touches;
    for (int i = 0; i < n; ++i) {
        if (touches_.count(ids[i])) continue;
        if (touches_.size() >= kMaxFingers) {
            if (!refusing_)
                log("Touch: finger %d refused, %zu fingers are down already", ids[i],
                    touches_.size());
            refusing_ = true;
            continue;
        }
        const Vec2 view{xs[i], ys[i]};
        RefPtr<Touch> touch = Touch::create(ids[i], view, convertViewToDesign(view));
        touches_[ids[i]] = Finger{touch};
        keep.push_back(touch);
        touches.push_back(touch.get());
    }
    if (!touches.empty()) Director::getInstance()->getTouchDispatcher().touchesBegan(touches);
}

void GLView::handleTouchesMove(int n, const int ids[], const float xs[], const float ys[]) {
    if (!GameThread::check("GLView::handleTouchesMove")) return;
    std::vector<RefPtr<Touch>> keep;
    const std::vector<Touch*> touches = collect(n, ids, xs, ys, keep, Collect::Moves);
    if (!touches.empty()) Director::getInstance()->getTouchDispatcher().touchesMoved(touches);
}

void GLView::handleTouchesEnd(int n, const int ids[], const float xs[], const float ys[]) {
    if (!GameThread::check("GLView::handleTouchesEnd")) return;
    std::vector<RefPtr<Touch>> keep;
    const std::vector<Touch*> touches = collect(n, ids, xs, ys, keep, Collect::Ends);
    if (!touches.empty()) Director::getInstance()->getTouchDispatcher().touchesEnded(touches);
}

void GLView::handleTouchesCancel(int n, const int ids[], const float xs[], const float ys[]) {
    if (!GameThread::check("GLView::handleTouchesCancel")) return;
    std::vector<RefPtr<Touch>> keep;
    const std::vector<Touch*> touches = collect(n, ids, xs, ys, keep, Collect::Ends);
    if (!touches.empty()) Director::getInstance()->getTouchDispatcher().touchesCancelled(touches);
}

}  // namespace engine
