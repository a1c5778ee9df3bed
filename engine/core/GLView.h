#pragma once

#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/Touch.h"

namespace engine {

enum class ResolutionPolicy {
    // The design rectangle is stretched over the whole window, x and y each by its own factor.
    ExactFit,
};

// The window as the host sees it: its size in pixels, the design resolution laid over it, and
// the entry points through which the host hands in touches (window pixels, y down).
class GLView : public Ref {
  public:
    static GLView* create(Size frameSize);

    void setFrameSize(Size frameSize);
    Size getFrameSize() const { return frameSize_; }

    // Until a design resolution is set, design points are window pixels.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const;
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // Pixels per design point along each axis.
    float getScaleX() const;
    float getScaleY() const;

    Vec2 convertViewToDesign(Vec2 view) const;
    Vec2 convertDesignToView(Vec2 design) const;

    // Input from the host: n touches, by id, at window pixels. A begin for an id that is down
    // already, or a move or end for one that is not, is ignored for that id.
    void handleTouchesBegin(int n, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int n, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int n, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int n, const int ids[], const float xs[], const float ys[]);

    // Touches currently down (ended and cancelled ones are forgotten).
    std::size_t activeTouchCount() const { return touches_.size(); }
    // Forgets every finger without telling anyone (the director's reset).
    void forgetTouches() { touches_.clear(); }

    GLView() = default;

  private:
    bool init(Size frameSize);
    std::vector<Touch*> collect(int n, const int ids[], const float xs[], const float ys[],
                                std::vector<RefPtr<Touch>>& keep, bool forget);

    Size frameSize_;
    Size designSize_;
    bool hasDesignSize_ = false;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    std::map<int, RefPtr<Touch>> touches_;
};

}  // namespace engine
