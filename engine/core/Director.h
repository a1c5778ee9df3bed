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

namespace engine {

class Renderer;
class Scene;

// Runs the frames. One frame of mainLoop(): dt (from the clock, or the fixed step); the
// scheduler (actions, updates, timers); a scene handed to runWithScene/replaceScene since the
// last frame becomes the running scene (the old one exits, is cleaned up and released); the
// running scene is drawn when there is a renderer; the services are served; the autorelease
// pool is drained.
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
    void mainLoop();
    // A step above 0 replaces the clock: every frame advances exactly that much.
    void setFixedDeltaTime(double dt) { fixedDelta_ = dt; }
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    double getTotalTime() const { return totalTime_; }
    // Stopped, mainLoop() runs nothing at all.
    void startAnimation();
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }

    // --- drawing: null draws nothing
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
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
    double totalTime_ = 0;
    std::optional<std::chrono::steady_clock::time_point> lastFrame_;
};

}  // namespace engine
