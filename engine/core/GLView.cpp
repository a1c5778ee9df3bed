// GLView: resolution policies and scales, and view-to-design conversion.
#include "engine/core/GLView.h"

namespace engine {

// Holds the window's pixel size and an optional design size, and converts points between the two.
// Scales are worked out from both sizes on each call, so a resized window takes effect at once.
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
    // A size that is zero or negative is ignored and the earlier setting stays.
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
    // Without a design size both widths are the frame's, so the scale is 1, even for an empty
    // window.
    return design.width > 0 ? frameSize_.width / design.width : 1.0f;
}

float GLView::getScaleY() const {
    const Size design = getDesignResolutionSize();
    return design.height > 0 ? frameSize_.height / design.height : 1.0f;
}

Vec2 GLView::convertViewToDesign(Vec2 view) const {
    const Size design = getDesignResolutionSize();
    // With a 960 × 640 frame and a 480 × 320 design, pixel (100, 40) becomes (50, 320 - 20) = (50,
    // 300).
    return {view.x / getScaleX(), design.height - view.y / getScaleY()};
}

Vec2 GLView::convertDesignToView(Vec2 design) const {
    const Size size = getDesignResolutionSize();
    return {design.x * getScaleX(), (size.height - design.y) * getScaleY()};
}

void GLView::setDensity(float pixelsPerDp) {
    density_ = pixelsPerDp > 0 ? pixelsPerDp : 0;
}

}  // namespace engine
