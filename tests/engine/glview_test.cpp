/*
 * Checks how points travel between a host window, whose y grows downwards, and the 768 x 1024
 * design space, whose y grows upwards. The parameterised test converts single points both ways
 * through the director. The touch test sends raw host coordinates through the dispatcher to a
 * recording node in a running scene, and the last test checks the point history that a Touch keeps
 * by itself.
 */
#include "engine/core/GLView.h"

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TouchRecorder.h"

namespace engine {
namespace {

// One point written in both systems, for a window of the given size. In a 480 x 800 window, (240,
// 200) gives x = 240 * 768 / 480 = 384 and y = 1024 - 200 * 1024 / 800 = 768.
struct Window {
    Size pixels;
    Vec2 view;
    Vec2 design;
};

class GLViewConversion : public testing::EngineTest,
                         public ::testing::WithParamInterface<Window> {};
using GLViewTest = testing::EngineTest;

TEST_P(GLViewConversion, ExactFitStretchesEachAxisOnItsOwn) {
    const Window w = GetParam();
    startEngine(w.pixels);
    // The design size stays the same whatever the window measures; the scale factors absorb the
    // difference.
    EXPECT_EQ(director()->getWinSize(), (Size{768, 1024}));
    const Vec2 gl = director()->convertToGL(w.view);
    EXPECT_NEAR(gl.x, w.design.x, 1e-3);
    EXPECT_NEAR(gl.y, w.design.y, 1e-3);
    // The way back starts from the table's design point, not from gl, so an error in one direction
    // cannot cancel one in the other.
    const Vec2 back = director()->convertToUI(w.design);
    EXPECT_NEAR(back.x, w.view.x, 1e-3);
    EXPECT_NEAR(back.y, w.view.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, GLViewConversion,
    ::testing::Values(Window{{768, 1024}, {0, 0}, {0, 1024}},        // top-left corner
                      Window{{768, 1024}, {100, 24}, {100, 1000}},   // y flips
                      Window{{384, 512}, {192, 256}, {384, 512}},    // half size: centre
                      Window{{1536, 1024}, {1536, 1024}, {768, 0}},  // wide: x halves only
                      Window{{1536, 1024}, {300, 100}, {150, 924}},
                      Window{{480, 800}, {240, 200}, {384, 768}}));

TEST_F(GLViewTest, HostTouchesArriveInDesignPoints) {
    // Half the design size, so coordinates double before y flips: (10, 500) becomes (20, 1024 -
    // 1000) = (20, 24).
    startEngine({384, 512});
    Scene* scene = Scene::create();
    auto* catcher = createAutoreleased<testing::TouchRecorder>();
    scene->addChild(catcher);
    director()->runWithScene(scene);
    frames(1);

    const int ids[] = {7, 8};
    const float xs[] = {10, 100}, ys[] = {500, 0};
    director()->getTouchDispatcher().handleTouches(*view, TouchPhase::Began, 2, ids, xs, ys);
    director()->getTouchDispatcher().handleTouches(*view, TouchPhase::Began, 1, ids, xs,
                                                   ys);  // 7 is down already: ignored
    // Doubled and flipped, this is (40, 1024 - 980) = (40, 44).
    const float mx[] = {20}, my[] = {490};
    director()->getTouchDispatcher().handleTouches(*view, TouchPhase::Moved, 1, ids, mx, my);
    director()->getTouchDispatcher().handleTouches(*view, TouchPhase::Ended, 1, ids, mx, my);
    director()->getTouchDispatcher().handleTouches(*view, TouchPhase::Moved, 1, ids, mx,
                                                   my);  // 7 is up: ignored
    // Touch 8 never ended, so it is the one still active.
    EXPECT_EQ(activeTouches(), 1u);
    EXPECT_EQ(catcher->seen, (std::vector<std::string>{"began 7 20,24", "began 8 200,1024",
                                                       "moved 7 40,44", "ended 7 40,44"}));
}

// Points are passed as a pair, the view point first and the design point second. A move shifts the
// current point to previous and leaves the start alone, so after two moves the delta is (18 - 15,
// 984 - 994) = (3, -10), measured in design points.
TEST(Touch, KeepsStartPreviousAndCurrentPoints) {
    RefPtr<Touch> touch = Touch::create(3, {10, 20}, {10, 1004});
    touch->moveTo({15, 30}, {15, 994});
    touch->moveTo({18, 40}, {18, 984});
    EXPECT_EQ(touch->getID(), 3);
    EXPECT_EQ(touch->getStartLocation(), (Vec2{10, 1004}));
    EXPECT_EQ(touch->getPreviousLocation(), (Vec2{15, 994}));
    EXPECT_EQ(touch->getLocation(), (Vec2{18, 984}));
    EXPECT_EQ(touch->getDelta(), (Vec2{3, -10}));
    EXPECT_EQ(touch->getLocationInView(), (Vec2{18, 40}));
    EXPECT_EQ(touch->getStartLocationInView(), (Vec2{10, 20}));
    // A plain TEST has no fixture to tidy up after it, so the pool is drained here.
    AutoreleasePool::getInstance().drain();
}

}  // namespace
}  // namespace engine
