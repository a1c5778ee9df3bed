// GLView: the window's size, the design resolution over it, and the screen's density.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

enum class ResolutionPolicy {
    // The design rectangle is stretched over the whole window, x and y each by its own factor.
    ExactFit,
};

// The window as the host sees it: its size in pixels, the design resolution laid over it, and
// the screen's density. Touches in its pixels are followed by the director's TouchDispatcher.
class GLView : public Ref {
  public:
    static GLView* create(Size frameSize);

    void setFrameSize(Size frameSize);
    Size getFrameSize() const { return frameSize_; }

    // Until a design resolution is set, design points are window pixels.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const;
    // Pixels per design point along each axis.
    float getScaleX() const;
    float getScaleY() const;

    Vec2 convertViewToDesign(Vec2 view) const;
    Vec2 convertDesignToView(Vec2 design) const;

    // The screen's density in window pixels per dp, as the host knows it (a phone's display
    // metrics); 0, the default, when it is not known. It sets the touch slop (TouchSlop.h).
    void setDensity(float pixelsPerDp);
    float getDensity() const { return density_; }

    GLView() = default;

  private:
    bool init(Size frameSize);

    Size frameSize_;
    Size designSize_;
    bool hasDesignSize_ = false;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    float density_ = 0;
};

}  // namespace engine
