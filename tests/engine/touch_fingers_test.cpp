// The fingers the window keeps down: a host that never ends its touches cannot pile them up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EngineFixture.h"
#include "TouchRecorder.h"
#include "engine/nodes/Scene.h"

namespace engine {
namespace {

constexpr int kMaxFingers = 10;  // a phone reports about ten fingers at once

class TouchFingersTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scene* scene = Scene::create();
        catcher = createAutoreleased<testing::TouchRecorder>();
        scene->addChild(catcher);
        director()->runWithScene(scene);
        frames(1);
    }

    std::size_t seen(const std::string& what) const {
        return static_cast<std::size_t>(
            std::count_if(catcher->seen.begin(), catcher->seen.end(),
                          [&](const std::string& line) { return line.rfind(what, 0) == 0; }));
    }
    static std::size_t logged(const std::string& part) {
        const auto& lines = Log::getInstance().lines();
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(),
            [&](const std::string& line) { return line.find(part) != std::string::npos; }));
    }

    testing::TouchRecorder* catcher = nullptr;
};

TEST_F(TouchFingersTest, FingersPastTheBoundAreRefusedWithOneLogLine) {
    // Ids a host began and never ended: the eleventh and later go nowhere.
    for (int id = 0; id < 1000; ++id) down({100, 100}, id);
    EXPECT_EQ(seen("began"), static_cast<std::size_t>(kMaxFingers));
    EXPECT_EQ(logged("refused"), 1u) << "one line for the whole run of refusals";

    // A refused finger has no moves nor end; the ones taken still have theirs.
    up({100, 100}, 500);
    up({100, 100}, 3);
    EXPECT_EQ(catcher->seen.back(), "ended 3 100,100");
    EXPECT_EQ(seen("ended"), 1u);
}

TEST_F(TouchFingersTest, ALiftedFingerMakesRoomForANewOne) {
    for (int id = 0; id < kMaxFingers + 1; ++id) down({100, 100}, id);
    up({100, 100}, 0);
    down({200, 200}, 50);
    EXPECT_EQ(catcher->seen.back(), "began 50 200,200");
    // Full again: the next refusal is said again.
    down({200, 200}, 51);
    EXPECT_EQ(logged("refused"), 2u);
    EXPECT_EQ(seen("began"), static_cast<std::size_t>(kMaxFingers + 1));
}

TEST_F(TouchFingersTest, CancellingEndsEveryFingerWhereItIsAndFreesItsId) {
    down({100, 100}, 0);
    down({300, 300}, 7);
    move({400, 420}, 7);  // out of the slop: it is where it moved
    director()->getTouchDispatcher().cancelTouches();
    EXPECT_EQ(director()->getTouchDispatcher().activeTouchCount(), 0u);
    ASSERT_EQ(seen("cancelled"), 2u);
    EXPECT_EQ(catcher->seen[catcher->seen.size() - 2], "cancelled 0 100,100");
    EXPECT_EQ(catcher->seen.back(), "cancelled 7 400,420");
    // The lift that comes late is nothing; the same id goes down afresh.
    up({400, 420}, 7);
    down({50, 50}, 0);
    EXPECT_EQ(seen("ended"), 0u);
    EXPECT_EQ(catcher->seen.back(), "began 0 50,50");
}

}  // namespace
}  // namespace engine
