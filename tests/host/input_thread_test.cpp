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
    postTouch(TouchPhase::Begin, 0, kPlayX, kPlayY);
    postTouch(TouchPhase::End, 0, kPlayX, kPlayY);
}

TEST_F(InputThread, ATapPostedFromAnotherThreadIsTakenByTheNextFrame) {
    onSurfaceCreated(768, 1024);
    frames(1);
    ASSERT_EQ(runningSceneName(), "SplashActivity");
    std::thread ui(postTapOnPlay);
    ui.join();
    EXPECT_EQ(engine::Director::getInstance()->getOpenGLView()->activeTouchCount(), 0u)
        << "nothing reaches the game before a frame";
    EXPECT_EQ(engine::Director::getInstance()->getNextScene(), nullptr);
    frames(30);
    EXPECT_EQ(runningSceneName(), "HelloWorld");
    EXPECT_EQ(engine::GameThread::strayCalls(), 0u);
}

TEST_F(InputThread, EventsArriveInTheOrderTheyWerePosted) {
    onSurfaceCreated(768, 1024);
    frames(1);
    // Down and cancel on play, then a whole tap on it: only the tap counts.
    postTouch(TouchPhase::Begin, 0, kPlayX, kPlayY);
    postTouch(TouchPhase::Cancel, 0, kPlayX, kPlayY);
    frames(30);
    EXPECT_EQ(runningSceneName(), "SplashActivity") << "a cancelled touch opens nothing";
    postTouch(TouchPhase::Begin, 0, kPlayX, kPlayY);
    postTouch(TouchPhase::Move, 0, kPlayX + 2, kPlayY + 2);
    postTouch(TouchPhase::End, 0, kPlayX + 2, kPlayY + 2);
    frames(30);
    EXPECT_EQ(runningSceneName(), "HelloWorld");
}

TEST_F(InputThread, TheBackKeyIsPostedLikeATouch) {
    onSurfaceCreated(768, 1024);
    frames(1);
    postTapOnPlay();
    frames(30);
    ASSERT_EQ(runningSceneName(), "HelloWorld");
    std::thread ui([] { postBackKey(); });
    ui.join();
    EXPECT_FALSE(engine::Log::shared().contains("Back Key Click"));
    frames(1);
    EXPECT_TRUE(engine::Log::shared().contains("Back Key Click"));
}

TEST_F(InputThread, GameCodeCalledFromAnotherThreadIsRefusedAndLogged) {
    onSurfaceCreated(768, 1024);
    frames(1);
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // Each way into the game, called from a thread that is not the GL thread.
    std::thread stray([view] {
        const int ids[] = {0};
        const float xs[] = {kPlayX}, ys[] = {kPlayY};
        view->handleTouchesBegin(1, ids, xs, ys);
        engine::Director::getInstance()->getKeypadDispatcher().dispatchBackClicked();
        onScaleMyView("50");
        onDrawFrame();
        engine::Director::getInstance()->mainLoop();
    });
    stray.join();
    EXPECT_EQ(engine::GameThread::strayCalls(), 5u);
    EXPECT_EQ(view->activeTouchCount(), 0u) << "the refused touch never went down";
    EXPECT_FALSE(engine::Log::shared().contains("50 View Scale"));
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
        onSurfaceCreated(768, 1024);
        frames(2);
    });
    first.join();
    std::thread second([] {
        onSurfaceCreated(768, 1024);
        frames(2);
    });
    second.join();
    EXPECT_EQ(engine::GameThread::strayCalls(), 0u);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), 4u);
}

TEST_F(InputThread, InputBeyondTheLimitIsDroppedAndCounted) {
    onSurfaceCreated(768, 1024);
    frames(1);
    // The game in the background takes no frames; a finger keeps moving.
    postTouch(TouchPhase::Begin, 0, 10, 10);
    for (int i = 0; i < 4105; ++i)
        postTouch(TouchPhase::Move, 0, 10, 10 + static_cast<float>(i % 5));
    frames(1);
    EXPECT_TRUE(engine::Log::shared().contains(
        "Input: 10 events dropped while the game was not taking them"));
    EXPECT_EQ(engine::Director::getInstance()->getOpenGLView()->activeTouchCount(), 1u);
}

}  // namespace
}  // namespace pelindra::testing
