// Director: the window size, coordinate conversion, scene hand-over and one frame's main loop.
#include "engine/core/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/assets/DecodeBuffer.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/PixelMemory.h"
#include "engine/core/GameThread.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"

namespace engine {

Director::Director() {
    keepPixelMemoryReturnable();
}
Director::~Director() = default;

Director* Director::getInstance() {
    static Director director;
    return &director;
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size{};
}

Vec2 Director::convertToGL(Vec2 view) const {
    return view_ ? view_->convertViewToDesign(view) : view;
}

Vec2 Director::convertToUI(Vec2 gl) const {
    return view_ ? view_->convertDesignToView(gl) : gl;
}

void Director::runWithScene(Scene* scene) {
    if (!GameThread::check("Director::runWithScene")) return;
    if (!scene) {
        log("Director::runWithScene: no scene");
        return;
    }
    next_ = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!GameThread::check("Director::replaceScene")) return;
    if (!scene) {
        log("Director::replaceScene: no scene");
        return;
    }
    next_ = scene;
}

void Director::setNextScene() {
    RefPtr<Scene> old = std::move(running_);
    running_ = std::move(next_);
    if (old) {
        old->onExit();
        old->cleanup();
        old.reset();  // the old scene and everything under it go now
    }
    // Pictures and sheets only earlier scenes showed go now, whichever way they were left;
    // their memory goes back to the system rather than waiting for the next scene's pictures.
    SpriteFrameCache::getInstance()->dropSheetsOfEarlierScenes();
    TextureCache::getInstance()->removeUnusedTextures();
    dropDecodeBuffer();
    returnFreedMemory();
    if (running_) running_->onEnter();
}

void Director::startAnimation() {
    animating_ = true;
    lastFrame_.reset();  // no leap over the time spent stopped
}

float Director::nextDeltaTime() {
    if (fixedDelta_ > 0) return static_cast<float>(fixedDelta_);
    const auto now = std::chrono::steady_clock::now();
    float dt = 0;
    if (lastFrame_) dt = std::chrono::duration<float>(now - *lastFrame_).count();
    lastFrame_ = now;
    return dt < 0 ? 0 : dt;
}

void Director::setRenderer(Renderer* renderer) {
    renderer_ = renderer;
    frame_.forget();
}

bool Director::drawScene() {
    if (!renderer_ || !running_) return false;
    frame_.start(*renderer_, getWinSize(), clearColor_);
    running_->visit(frame_, AffineTransform::identity());
    // The window shows the last frame kept here only if nobody else drew a frame since.
    if (!drawEveryFrame_ && renderer_->holdsLastFrame() &&
        renderer_->framesEnded() == framesEndedAtDraw_ && !frame_.changed()) {
        renderer_->keepFrame();
        ++framesSkipped_;
        return false;
    }
    frame_.replay();
    framesEndedAtDraw_ = renderer_->framesEnded();
    ++framesDrawn_;
    return true;
}

bool Director::mainLoop() {
    if (!GameThread::check("Director::mainLoop")) return false;
    GameThread::reportStrayCalls();
    if (!animating_) return false;
    deltaTime_ = nextDeltaTime();

    Scheduler::getInstance().update(deltaTime_);

    if (next_) setNextScene();

    const bool drew = drawScene();

    // Services: finished HTTP responses are delivered and the audio clock advances.
    if (servicesHook_) servicesHook_(deltaTime_);

    ++totalFrames_;
    totalTime_ += fixedDelta_ > 0 ? fixedDelta_ : deltaTime_;
    AutoreleasePool::getInstance().drain();
    // Whatever this frame decoded is cut and kept; the buffer it was decoded into goes.
    dropDecodeBuffer();
    return drew;
}

void Director::purgeCachedData() {
    TextureCache::getInstance()->removeUnusedTextures();
    FileUtils::getInstance()->purgeCachedEntries();
}

void Director::reset() {
    next_.reset();
    if (RefPtr<Scene> old = std::move(running_)) {
        old->onExit();
        old->cleanup();
    }
    touchDispatcher_.removeAllDelegates();
    keypadDispatcher_.removeAllDelegates();
    Scheduler::getInstance().reset();
    ActionManager::getInstance().reset();
    touchDispatcher_.forgetTouches();
    view_.reset();
    renderer_ = nullptr;
    servicesHook_ = nullptr;
    clearColor_ = {0, 0, 0, 1};
    animating_ = true;
    fixedDelta_ = 0;
    deltaTime_ = 0;
    totalFrames_ = 0;
    framesDrawn_ = framesSkipped_ = 0;
    drawEveryFrame_ = false;
    frame_.forget();
    totalTime_ = 0;
    lastFrame_.reset();
    AutoreleasePool::getInstance().drain();
}

}  // namespace engine
