// Input from the host's UI thread waits for the GL thread's next frame; the game never runs on
// another thread.
#include <thread>

#include "HostFixture.h"
#include "engine/core/GLView.h"
#include "engine/core/GameThread.h"
#include "engine/nodes/Scene.h"

namespace pelindra::testing {
namespace {

using InputThread = HostTest;

// The splash's play image, in window pixels of a 768 x 1024 window (y down).
constexpr float kPlayX = 398, kPlayY = 788;

// A whole tap on play, both touches before the next frame.
void postTapOnPlay() {
    pelindra_post_touch(PELINDRA_TOUCH_BEGIN, 0, kPlayX, kPlayY);
    pelindra_post_touch(PELINDRA_TOUCH_END, 0, kPlayX, kPlayY);
}

TEST_F(InputThread, ATapPostedFromAnotherThreadIsTakenByTheNextFrame) {
    pelindra_surface_created(768, 1024);
    frames(1);
    ASSERT_EQ(runningSceneName(), "SplashActivity");
    std::thread ui(postTapOnPlay);
    ui.join();
    EXPECT_EQ(engine::Director::getInstance()->getTouchDispatcher().activeTouchCount(), 0u)
        << "nothing reaches the game before a frame";
    EXPECT_EQ(engine::Director::getInstance()->getNextScene(), nullptr);
    frames(30);
    EXPECT_EQ(runningSceneName(), "HelloWorld");
    EXPECT_EQ(engine::GameThread::strayCalls(), 0u);
}

TEST_F(InputThread, EventsArriveInTheOrderTheyWerePosted) {
    pelindra_surface_created(768, 1024);
    frames(1);
    // Down and cancel on play, then a whole tap on it: only the tap counts.
    pelindra_post_touch(PELINDRA_TOUCH_BEGIN, 0, kPlayX, kPlayY);
    pelindra_post_touch(PELINDRA_TOUCH_CANCEL, 0, kPlayX, kPlayY);
    frames(30);
    EXPECT_EQ(runningSceneName(), "SplashActivity") << "a cancelled touch opens nothing";
    pelindra_post_touch(PELINDRA_TOUCH_BEGIN, 0, kPlayX, kPlayY);
    pelindra_post_touch(PELINDRA_TOUCH_MOVE, 0, kPlayX + 2, kPlayY + 2);
    pelindra_post_touch(PELINDRA_TOUCH_END, 0, kPlayX + 2, kPlayY + 2);
    frames(30);
    EXPECT_EQ(runningSceneName(), "HelloWorld");
}

TEST_F(InputThread, TheBackKeyIsPostedLikeATouch) {
    pelindra_surface_created(768, 1024);
    frames(1);
    postTapOnPlay();
    frames(30);
    ASSERT_EQ(runningSceneName(), "HelloWorld");
    std::thread ui([] { pelindra_post_back_key(); });
    ui.join();
    EXPECT_FALSE(engine::Log::getInstance().contains("Back Key Click"));
    frames(1);
    EXPECT_TRUE(engine::Log::getInstance().contains("Back Key Click"));
}

TEST_F(InputThread, GoingToTheBackgroundCancelsTheFingersStillDown) {
    pelindra_surface_created(768, 1024);
    frames(1);
    // A finger goes down on play and the app leaves before the next frame; no lift will come.
    std::thread([] { pelindra_post_touch(PELINDRA_TOUCH_BEGIN, 0, kPlayX, kPlayY); }).join();
    pelindra_pause();
    pelindra_resume();
    frames(30);
    EXPECT_EQ(engine::Director::getInstance()->getTouchDispatcher().activeTouchCount(), 0u);
    EXPECT_EQ(runningSceneName(), "SplashActivity") << "a cancelled touch opens nothing";
    postTapOnPlay();
    frames(30);
    EXPECT_EQ(runningSceneName(), "HelloWorld") << "the same finger taps afresh";
}

TEST_F(InputThread, GameCodeCalledFromAnotherThreadIsRefusedAndLogged) {
    pelindra_surface_created(768, 1024);
    frames(1);
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // Each way into the game, called from a thread that is not the GL thread.
    std::thread stray([view] {
        const int ids[] = {0};
        const float xs[] = {kPlayX}, ys[] = {kPlayY};
        engine::Director::getInstance()->getTouchDispatcher().handleTouches(
            *view, engine::TouchPhase::Began, 1, ids, xs, ys);
        engine::Director::getInstance()->getKeypadDispatcher().dispatchBackClicked();
        pelindra_scale_my_view("50");
        pelindra_draw_frame();
        engine::Director::getInstance()->mainLoop();
    });
    stray.join();
    EXPECT_EQ(engine::GameThread::strayCalls(), 5u);
    EXPECT_EQ(engine::Director::getInstance()->getTouchDispatcher().activeTouchCount(), 0u)
        << "the refused touch never went down";
    EXPECT_FALSE(engine::Log::getInstance().contains("50 View Scale"));
    const auto framesBefore = engine::Director::getInstance()->getTotalFrames();
    frames(1);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), framesBefore + 1)
        << "the refused frames did not run";
    EXPECT_EQ(logCount("GameThread: Director::mainLoop was called from another thread and "
                       "refused (5 refused so far)"),
              1);
}

TEST_F(InputThread, ANewGlThreadTakesOverAtTheNextSurface) {
    // A phone's GL view may start a new render thread when it comes back.
    std::thread first([] {
        pelindra_surface_created(768, 1024);
        frames(2);
    });
    first.join();
    std::uint64_t total = 0;
    std::thread second([&total] {
        pelindra_surface_created(768, 1024);
        frames(2);
        total = engine::Director::getInstance()->getTotalFrames();
        pelindra_shutdown();  // the game ends on the thread that runs it
    });
    second.join();
    EXPECT_EQ(engine::GameThread::strayCalls(), 0u);
    EXPECT_EQ(total, 4u);
}

TEST_F(InputThread, AGameStartedAgainCountsOnlyItsOwnRefusals) {
    pelindra_surface_created(768, 1024);
    frames(1);
    std::thread([] { pelindra_scale_my_view("50"); }).join();
    frames(1);
    ASSERT_EQ(engine::GameThread::strayCalls(), 1u);
    pelindra_shutdown();

    // The same process plays again, as an activity made again does.
    pelindra_load();
    ASSERT_EQ(pelindra_configure(&config()), PELINDRA_APPLIED);
    pelindra_surface_created(768, 1024);
    frames(1);
    EXPECT_EQ(engine::GameThread::strayCalls(), 0u);
    std::thread([] { pelindra_scale_my_view("50"); }).join();
    frames(1);
    EXPECT_EQ(engine::GameThread::strayCalls(), 1u);
    EXPECT_EQ(logCount("GameThread: ScaleMyView was called from another thread and refused (1 "
                       "refused so far)"),
              2)
        << "each run says its own first refusal";
}

TEST_F(InputThread, InputBeyondTheLimitIsDroppedAndCounted) {
    pelindra_surface_created(768, 1024);
    frames(1);
    // The game in the background takes no frames; a finger on the UI thread keeps moving.
    std::thread ui([] {
        pelindra_post_touch(PELINDRA_TOUCH_BEGIN, 0, 10, 10);
        for (int i = 0; i < 4105; ++i)
            pelindra_post_touch(PELINDRA_TOUCH_MOVE, 0, 10, 10 + static_cast<float>(i % 5));
    });
    ui.join();
    frames(1);
    EXPECT_TRUE(engine::Log::getInstance().contains(
        "Input: 10 events dropped while the game was not taking them"));
    EXPECT_EQ(engine::Director::getInstance()->getTouchDispatcher().activeTouchCount(), 1u);
}

}  // namespace
}  // namespace pelindra::testing
