// Director: runs the frames: the clock, the scheduler, scene changes, drawing, the pool.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/GLView.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/render/FrameRecord.h"

namespace engine {

class Renderer;
class Scene;

// Runs the frames. One frame of mainLoop(): dt (from the clock, or the fixed step); the
// scheduler (actions, updates, timers); a scene handed to runWithScene/replaceScene since the
// last frame becomes the running scene (the old one exits, is cleaned up and released); the
// running scene is drawn when there is a renderer; the services are served; the autorelease
// pool is drained.
//
// Still frames cost nothing: the running scene is visited every frame, but what it hands over
// goes to the renderer only when it differs from the frame drawn before (any quad, colour,
// texture, blend, order, the design size or the clear colour), or when the renderer no longer
// holds that frame (a new surface size, picture area or context, or a frame drawn through it by
// someone else). Updates, actions and timers
// run every frame all the same.
class Director {
  public:
    static Director* getInstance();

    // --- the window
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_.get(); }
    // The design size in points (the window's pixels until a design resolution is set); zero
    // without a view.
    Size getWinSize() const;
    // Window pixels (y down) to design points (y up) and back.
    Vec2 convertToGL(Vec2 view) const;
    Vec2 convertToUI(Vec2 gl) const;

    // --- scenes: both take effect at the next frame
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    // The scene that becomes the running one at the next frame, if any.
    Scene* getNextScene() const { return next_.get(); }

    // --- frames
    // One frame; true when it drew (false when nothing drawn changed, or there is nothing to
    // draw with or nothing to draw).
    bool mainLoop();
    // A step above 0 replaces the clock: every frame advances exactly that much.
    void setFixedDeltaTime(double dt) { fixedDelta_ = dt; }
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    // Frames that drew, and frames with a renderer and a scene that were the same as the one
    // before and were not drawn again.
    std::uint64_t getFramesDrawn() const { return framesDrawn_; }
    std::uint64_t getFramesSkipped() const { return framesSkipped_; }
    // Every frame is drawn, changed or not (a benchmark's reference, a host that must draw).
    void setDrawEveryFrame(bool every) { drawEveryFrame_ = every; }
    double getTotalTime() const { return totalTime_; }
    // Stopped, mainLoop() runs nothing at all.
    void startAnimation();
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }

    // --- drawing: null draws nothing
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return renderer_; }

    // --- input
    TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }
    KeypadDispatcher& getKeypadDispatcher() { return keypadDispatcher_; }

    // The texture cache lets go of textures nobody holds; the file look-up cache is emptied.
    void purgeCachedData();

    // Served once a frame after drawing: finished HTTP responses are delivered and the audio
    // clock advances here (the host wires its services in).
    void setServicesHook(std::function<void(float dt)> hook) { servicesHook_ = std::move(hook); }

    // Ends the running scene and forgets everything: scenes, view, renderer, handlers, timers,
    // actions, frame counters (for tests and shutdown).
    void reset();

  private:
    Director();
    ~Director();
    float nextDeltaTime();
    void setNextScene();
    bool drawScene();

    RefPtr<GLView> view_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    Renderer* renderer_ = nullptr;
    Color4F clearColor_{0, 0, 0, 1};
    TouchDispatcher touchDispatcher_;
    KeypadDispatcher keypadDispatcher_;
    std::function<void(float)> servicesHook_;

    bool animating_ = true;
    double fixedDelta_ = 0;
    float deltaTime_ = 0;
    std::uint64_t totalFrames_ = 0;
    std::uint64_t framesDrawn_ = 0;
    std::uint64_t framesSkipped_ = 0;
    bool drawEveryFrame_ = false;
    FrameRecord frame_;
    std::uint64_t framesEndedAtDraw_ = 0;  // the renderer's count when this drew last
    double totalTime_ = 0;
    std::optional<std::chrono::steady_clock::time_point> lastFrame_;
};

}  // namespace engine
