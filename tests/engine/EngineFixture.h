#pragma once

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"

namespace engine::testing {

// A director with a 768 × 1024 design over a window of the given size, a fixed step of 1/60 s,
// an empty log; everything is forgotten again after the test.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { startEngine({768, 1024}); }
    void TearDown() override {
        director()->reset();
        AutoreleasePool::getInstance().drain();
    }

    void startEngine(Size window) {
        director()->reset();
        Log::getInstance().clear();
        view = GLView::create(window);
        view->setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
        director()->setOpenGLView(view);
        director()->setFixedDeltaTime(1.0 / 60);
    }

    static Director* director() { return Director::getInstance(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->mainLoop();
    }

    // One finger at a design point (y up), handed in as window pixels like the host does.
    void touch(TouchPhase phase, Vec2 p, int id = 0) {
        const Vec2 px = view->convertDesignToView(p);
        director()->getTouchDispatcher().handleTouches(*view, phase, 1, &id, &px.x, &px.y);
    }
    void down(Vec2 p, int id = 0) { touch(TouchPhase::Began, p, id); }
    void move(Vec2 p, int id = 0) { touch(TouchPhase::Moved, p, id); }
    void up(Vec2 p, int id = 0) { touch(TouchPhase::Ended, p, id); }
    void cancel(Vec2 p, int id = 0) { touch(TouchPhase::Cancelled, p, id); }
    static std::size_t activeTouches() {
        return director()->getTouchDispatcher().activeTouchCount();
    }
    void tap(Vec2 p) {
        down(p);
        up(p);
    }

    RefPtr<GLView> view;
};

}  // namespace engine::testing
