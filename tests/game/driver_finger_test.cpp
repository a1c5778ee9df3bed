// The driver's finger model: a tap's jitter wobbles the finger; glide and rub keep it down.
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/nodes/Scene.h"
#include "tests/engine/TouchRecorder.h"

namespace pelindra::testing {
namespace {

class DriverFinger : public GameFixture {
  protected:
    // A scene that only writes down the touches it hears, in design points, with a slop so
    // small that every move of the finger counts.
    engine::testing::TouchRecorder& listen() {
        boot();
        engine::Director* director = engine::Director::getInstance();
        director->getOpenGLView()->setDensity(0.001f);
        engine::Scene* scene = engine::Scene::create();
        auto* recorder = engine::createAutoreleased<engine::testing::TouchRecorder>();
        scene->addChild(recorder);
        director->replaceScene(scene);
        game().frames(1);
        return *recorder;
    }
};

// "moved 0 384,600" -> (384, 600)
engine::Vec2 pointOf(const std::string& line) {
    const std::size_t space = line.rfind(' ');
    const std::size_t comma = line.find(',', space);
    return {std::stof(line.substr(space + 1, comma - space - 1)),
            std::stof(line.substr(comma + 1))};
}

TEST_F(DriverFinger, AStillTapIsADownAndAnUpOnThePoint) {
    engine::testing::TouchRecorder& recorder = listen();
    game().tap({384, 600});
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"began 0 384,600", "ended 0 384,600"}));
}

TEST_F(DriverFinger, AJitteredTapWobblesInEachOfItsFramesAndLiftsWithinTheJitter) {
    engine::testing::TouchRecorder& recorder = listen();
    const engine::Vec2 p{384, 600};
    const std::uint64_t before = engine::Director::getInstance()->getTotalFrames();
    std::vector<engine::Vec2> points;
    for (int tap = 0; tap < 20; ++tap) {
        recorder.seen.clear();
        game().tap(p, 3);
        ASSERT_EQ(recorder.seen.size(), 5u);
        EXPECT_EQ(recorder.seen.front(), "began 0 384,600");
        for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(recorder.seen[i].rfind("moved 0 ", 0), 0u);
        EXPECT_EQ(recorder.seen.back().rfind("ended 0 ", 0), 0u);
        for (std::size_t i = 1; i < 5; ++i) points.push_back(pointOf(recorder.seen[i]));
    }
    // Six frames a tap, as a still one takes.
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames() - before, 20u * 6);
    // Every point within 3 (whole points, so one more for the rounding), and not all on p.
    int away = 0;
    for (const engine::Vec2 q : points) {
        EXPECT_LE(q.distance(p), 3 + 1.5f) << q.x << "," << q.y;
        if (q != p) ++away;
    }
    EXPECT_GT(away, 40);
}

TEST_F(DriverFinger, GlideAndRubMoveTheFingerDownAFrameApartAndLeaveItDown) {
    engine::testing::TouchRecorder& recorder = listen();
    const std::uint64_t before = engine::Director::getInstance()->getTotalFrames();
    game().down({100, 100});
    game().frames(1);
    game().glide({100, 100}, {160, 40}, 3);
    game().rub({150, 50}, {154, 50}, 3);
    EXPECT_EQ(recorder.seen,
              (std::vector<std::string>{"began 0 100,100", "moved 0 120,80", "moved 0 140,60",
                                        "moved 0 160,40", "moved 0 150,50", "moved 0 154,50",
                                        "moved 0 150,50"}));
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames() - before, 1u + 3 + 3);
    EXPECT_EQ(engine::Director::getInstance()->getTouchDispatcher().activeTouchCount(), 1u);
}

}  // namespace
}  // namespace pelindra::testing
