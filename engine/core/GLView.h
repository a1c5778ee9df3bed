// GLView: the window's size, the design resolution over it, and touches handed in by the host.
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
    // A phone reports about ten fingers at once.
    static constexpr std::size_t kMaxFingers = 10;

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

    // Input from the host: n touches, by id, at window pixels. A begin for an id that is down
    // already, or a move or end for one that is not, is ignored for that id. A finger's moves
    // reach the dispatcher only once it has left the touch slop, and then from where it really
    // is; a finger that never left it ends (or is cancelled) where it went down, so a wobbling
    // tap is the same tap as a still one. At most kMaxFingers are down at once: a begin past them
    // is refused, said in the log once until a finger lifts, so ids a host never ends cannot
    // pile up.
    void handleTouchesBegin(int n, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int n, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int n, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int n, const int ids[], const float xs[], const float ys[]);

    // Touches currently down (ended and cancelled ones are forgotten).
    std::size_t activeTouchCount() const { return touches_.size(); }
    // Forgets every finger without telling anyone (the director's reset).
    void forgetTouches() {
        touches_.clear();
        refusing_ = false;
    }

    GLView() = default;

  private:
    bool init(Size frameSize);
    struct Finger {
        RefPtr<Touch> touch;
        bool leftSlop = false;  // its moves count
    };
    enum class Collect { Moves, Ends };
    std::vector<Touch*> collect(int n, const int ids[], const float xs[], const float ys[],
                                std::vector<RefPtr<Touch>>& keep, Collect what);

    Size frameSize_;
    Size designSize_;
    bool hasDesignSize_ = false;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    float density_ = 0;
    std::map<int, Finger> touches_;
    bool refusing_ = false;  // the table is full and that has been said
};

}  // namespace engine
