// The touch slop: a finger's moves count only once it has gone farther than the slop.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/TouchSlop.h"
#include "engine/nodes/Scene.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TouchRecorder.h"

namespace engine {
namespace {

class TouchSlopTest : public testing::EngineTest {
  protected:
    void play(Size window, float density) {
        startEngine(window);
        view->setDensity(density);
        Scene* scene = Scene::create();
        recorder = createAutoreleased<testing::TouchRecorder>();
        recorder->inView = true;
        scene->addChild(recorder);
        director()->runWithScene(scene);
        frames(1);
    }
    // One finger, at window pixels.
    void at(TouchPhase phase, int id, float x, float y) {
        director()->getTouchDispatcher().handleTouches(*view, phase, 1, &id, &x, &y);
    }
    void down(int id, float x, float y) { at(TouchPhase::Began, id, x, y); }
    void move(int id, float x, float y) { at(TouchPhase::Moved, id, x, y); }
    void up(int id, float x, float y) { at(TouchPhase::Ended, id, x, y); }
    void cancel(int id, float x, float y) { at(TouchPhase::Cancelled, id, x, y); }

    testing::TouchRecorder* recorder = nullptr;
};

using Seen = std::vector<std::string>;

TEST_F(TouchSlopTest, AFingerThatStaysInsideTheSlopIsATapWhereItWentDown) {
    play({768, 1024}, 0);
    down(0, 100, 200);
    move(0, 101, 201);
    move(0, 97, 198);
    move(0, 106, 206);  // 8.5 points away: still inside 10
    up(0, 103, 199);
    EXPECT_EQ(recorder->seen, (Seen{"began 0 100,200", "ended 0 100,200"}));
    EXPECT_EQ(activeTouches(), 0u);
}

TEST_F(TouchSlopTest, PastTheSlopEveryMoveCountsFromWhereTheFingerReallyIs) {
    play({768, 1024}, 0);
    down(0, 100, 200);
    move(0, 105, 200);
    move(0, 111, 200);  // 11 points: out
    move(0, 104, 200);  // back inside: it has left once, its moves count
    move(0, 104, 200);
    up(0, 102, 200);
    EXPECT_EQ(recorder->seen, (Seen{"began 0 100,200", "moved 0 111,200", "moved 0 104,200",
                                    "moved 0 104,200", "ended 0 102,200"}));
}

TEST_F(TouchSlopTest, ALiftFarFromTheDownPointEndsThereWithoutAMove) {
    play({768, 1024}, 0);
    down(0, 100, 200);
    up(0, 300, 200);
    EXPECT_EQ(recorder->seen, (Seen{"began 0 100,200", "ended 0 300,200"}));
}

// The slop's size: 8 dp by the host's density in window pixels, or 10 design points when the
// density is not known, whatever the window's scale.
TEST_F(TouchSlopTest, TheSlopIsEightDpOnTheGlassOrTenDesignPoints) {
    struct Case {
        Size window;
        float density;
        float inside, outside;  // distances in window pixels along x
    };
    const Case cases[] = {
        {{768, 1024}, 0, 10, 10.5f},     // 10 design points, one pixel each
        {{384, 512}, 0, 5, 5.5f},        // half a pixel to a point: 5 pixels
        {{1536, 2048}, 0, 20, 20.5f},    // two pixels to a point: 20 pixels
        {{1080, 1440}, 3, 24, 24.5f},    // a phone at 3 pixels per dp: 24 pixels
        {{768, 1024}, 1.5f, 12, 12.5f},  // 12 pixels, whatever the design scale
        {{384, 512}, 2, 16, 16.5f},      // 16 pixels, though 16 pixels are 32 design points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.width) + " px wide, density " +
                     std::to_string(c.density));
        play(c.window, c.density);
        down(0, 50, 50);
        move(0, 50 + c.inside, 50);
        EXPECT_EQ(recorder->seen.size(), 1u);
        move(0, 50 + c.outside, 50);
        ASSERT_EQ(recorder->seen.size(), 2u);
        EXPECT_EQ(recorder->seen.back().rfind("moved 0 ", 0), 0u);
        up(0, 50 + c.outside, 50);
    }
}

TEST_F(TouchSlopTest, EachFingerHasASlopOfItsOwn) {
    play({768, 1024}, 0);
    down(1, 100, 100);
    down(2, 400, 400);
    move(1, 130, 100);  // finger 1 leaves
    move(2, 403, 402);  // finger 2 wobbles
    move(1, 131, 100);
    move(2, 405, 399);
    up(2, 404, 401);
    up(1, 131, 100);
    EXPECT_EQ(recorder->seen, (Seen{"began 1 100,100", "began 2 400,400", "moved 1 130,100",
                                    "moved 1 131,100", "ended 2 400,400", "ended 1 131,100"}));
}

TEST_F(TouchSlopTest, ACancelledFingerIsCancelledWhereItsLastCountedPointWas) {
    play({768, 1024}, 0);
    down(1, 100, 100);
    move(1, 104, 100);
    cancel(1, 104, 100);  // never left: where it went down
    down(2, 300, 300);
    move(2, 330, 300);
    cancel(2, 332, 300);
    EXPECT_EQ(recorder->seen, (Seen{"began 1 100,100", "cancelled 1 100,100", "began 2 300,300",
                                    "moved 2 330,300", "cancelled 2 332,300"}));
    EXPECT_EQ(activeTouches(), 0u);
}

TEST_F(TouchSlopTest, AFreshFingerWithTheSameIdStartsInsideItsSlopAgain) {
    play({768, 1024}, 0);
    down(0, 100, 100);
    move(0, 200, 100);
    up(0, 200, 100);
    recorder->seen.clear();
    down(0, 200, 100);
    move(0, 203, 100);
    up(0, 203, 100);
    EXPECT_EQ(recorder->seen, (Seen{"began 0 200,100", "ended 0 200,100"}));
}

TEST_F(TouchSlopTest, AnUnknownOrNonsenseDensityMeansNone) {
    startEngine({768, 1024});
    EXPECT_EQ(view->getDensity(), 0);
    view->setDensity(2.5f);
    EXPECT_EQ(view->getDensity(), 2.5f);
    for (float nonsense : {-1.0f, 0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        view->setDensity(nonsense);
        EXPECT_EQ(view->getDensity(), 0) << nonsense;
    }
}

}  // namespace
}  // namespace engine
