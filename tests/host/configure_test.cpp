// One configuration call holds what a host sets; from the UI thread while the game runs it waits
// for the GL thread, and the calls that belong to the GL thread are refused elsewhere.
#include <algorithm>
#include <cstddef>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "HostFixture.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/GLView.h"
#include "engine/core/GameThread.h"
#include "engine/services/UserDefault.h"

namespace pelindra::testing {
namespace {

using Configure = HostTest;

// The splash's play image, in window pixels of a 768 x 1024 window (y down).
constexpr float kPlayX = 398, kPlayY = 788;

engine::GLView* view() {
    return engine::Director::getInstance()->getOpenGLView();
}

TEST_F(Configure, EveryFieldReachesTheGame) {
    engine::testing::ScratchDir other;
    const std::string otherPath = other.path();
    config().data_path = otherPath.c_str();
    config().width = 384;
    config().height = 512;
    config().density = 2.5f;
    config().draw = 0;
    ASSERT_EQ(pelindra_configure(&config()), PELINDRA_APPLIED);
    pelindra_surface_created(0, 0);  // the configured window
    frames(1);
    EXPECT_EQ(runningSceneName(), "SplashActivity");
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(),
              std::vector<std::string>{std::string(PELINDRA_ASSETS) + "/"});
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), otherPath + "/");
    EXPECT_EQ(engine::UserDefault::storePath(), otherPath);
    EXPECT_DOUBLE_EQ(engine::Director::getInstance()->getTotalTime(), 1.0 / 60) << "one fixed step";
    EXPECT_EQ(view()->getFrameSize().width, 384);
    EXPECT_EQ(view()->getFrameSize().height, 512);
    EXPECT_FLOAT_EQ(view()->getDensity(), 2.5f);
    EXPECT_EQ(engine::Director::getInstance()->getRenderer(), nullptr);
    EXPECT_FALSE(engine::Log::getInstance().contains("GL: no context is current"))
        << "a host without GL runs the game quietly";
}

// What a host's log sink was handed.
struct SinkLines {
    std::vector<std::pair<int, std::string>> lines;
    static void take(int level, const char* line, void* context) {
        static_cast<SinkLines*>(context)->lines.emplace_back(level, line);
    }
};

TEST_F(Configure, TheHostsLogSinkGetsEveryLineWithItsLevel) {
    SinkLines got;
    config().log_sink = &SinkLines::take;
    config().log_context = &got;
    config().draw = 0;
    ASSERT_EQ(pelindra_configure(&config()), PELINDRA_APPLIED);
    pelindra_surface_created(768, 1024);
    frames(1);
    engine::logWarning("store damaged");
    engine::logError("no window");
    const std::pair<int, std::string> launch{PELINDRA_LOG_CHATTER, "winsize :  x = 768  y = 1024"};
    EXPECT_NE(std::find(got.lines.begin(), got.lines.end(), launch), got.lines.end());
    ASSERT_GE(got.lines.size(), 2u);
    EXPECT_EQ(got.lines[got.lines.size() - 2],
              std::make_pair(int{PELINDRA_LOG_WARNING}, std::string("store damaged")));
    EXPECT_EQ(got.lines.back(), std::make_pair(int{PELINDRA_LOG_ERROR}, std::string("no window")));
    // A later configuration without one sends the lines nowhere.
    config().log_sink = nullptr;
    ASSERT_EQ(pelindra_configure(&config()), PELINDRA_APPLIED);
    const std::size_t before = got.lines.size();
    engine::log("Tested OK");
    EXPECT_EQ(got.lines.size(), before);
    engine::Log::getInstance().setSink(nullptr);
}

// A host built against the first header (no log sink) is still understood.
TEST_F(Configure, AConfigurationOfTheFirstHeadersSizeIsRead) {
    engine::testing::ScratchDir other;
    const std::string otherPath = other.path();
    pelindra_config older = config();
    older.size = offsetof(pelindra_config, log_sink);
    older.data_path = otherPath.c_str();
    EXPECT_EQ(pelindra_configure(&older), PELINDRA_APPLIED);
    EXPECT_EQ(engine::UserDefault::storePath(), otherPath);
}

TEST_F(Configure, AConfigurationOfAnUnknownSizeIsRefused) {
    EXPECT_EQ(pelindra_configure(nullptr), PELINDRA_REFUSED);
    pelindra_config small = config();
    small.size = sizeof(pelindra_config) - 1;
    small.data_path = "/nonexistent/elsewhere";
    EXPECT_EQ(pelindra_configure(&small), PELINDRA_REFUSED);
    EXPECT_NE(engine::UserDefault::storePath(), "/nonexistent/elsewhere");
}

// A host built against a later header hands in a longer configuration: the fields the library
// knows count, the rest is not read.
TEST_F(Configure, ALongerConfigurationFromANewerHostIsReadAsFarAsItIsKnown) {
    struct Newer {
        pelindra_config known;
        const char* later;
    } newer{config(), "a field added later"};
    newer.known.size = sizeof newer;
    newer.known.density = 3;
    pelindra_surface_created(768, 1024);
    EXPECT_EQ(pelindra_configure(&newer.known), PELINDRA_APPLIED);
    EXPECT_FLOAT_EQ(view()->getDensity(), 3.0f);
}

// A phone that makes its activity again configures again from the UI thread while the GL
// thread draws: the store must not be closed, nor the search paths cleared, under a frame.
TEST_F(Configure, FromTheUiThreadWhileTheGameRunsItWaitsForTheNextFrame) {
    pelindra_surface_created(768, 1024);
    frames(1);
    engine::testing::ScratchDir other;
    const std::string otherPath = other.path();
    const std::string before = engine::UserDefault::storePath();
    int answer = 0;
    std::thread ui([&] {
        pelindra_config again = config();
        again.data_path = otherPath.c_str();
        again.density = 2;
        answer = pelindra_configure(&again);
    });
    ui.join();
    EXPECT_EQ(answer, PELINDRA_QUEUED);
    EXPECT_EQ(engine::UserDefault::storePath(), before) << "nothing changed off the GL thread";
    EXPECT_EQ(view()->getDensity(), 0.0f);
    frames(1);
    EXPECT_EQ(engine::UserDefault::storePath(), otherPath);
    EXPECT_FLOAT_EQ(view()->getDensity(), 2.0f);
    EXPECT_EQ(engine::GameThread::strayCalls(), 0u);
}

// The same while the frames run: under the sanitizers, any read of what the UI thread changes
// would show.
TEST_F(Configure, ConfiguringWhileFramesRunRacesWithNothing) {
    engine::testing::ScratchDir a, b;
    const std::string paths[] = {a.path(), b.path()};
    pelindra_surface_created(768, 1024);
    frames(1);
    std::thread ui([&] {
        pelindra_config again = config();
        for (int i = 0; i < 200; ++i) {
            again.data_path = paths[i % 2].c_str();
            again.asset_path = i % 3 ? PELINDRA_ASSETS : "";
            pelindra_configure(&again);
        }
        again.data_path = paths[0].c_str();
        again.asset_path = PELINDRA_ASSETS;
        pelindra_configure(&again);
    });
    for (int i = 0; i < 200; ++i) frames(1);
    ui.join();
    frames(1);
    EXPECT_EQ(engine::UserDefault::storePath(), paths[0]) << "the last configuration holds";
    EXPECT_EQ(runningSceneName(), "SplashActivity");
}

TEST_F(Configure, ShutdownFromAnotherThreadIsRefusedAndTheGameGoesOn) {
    pelindra_surface_created(768, 1024);
    frames(1);
    std::thread ui([] { pelindra_shutdown(); });
    ui.join();
    EXPECT_EQ(engine::GameThread::strayCalls(), 1u);
    frames(1);
    EXPECT_EQ(runningSceneName(), "SplashActivity");
    EXPECT_EQ(logCount("GameThread: pelindra_shutdown was called from another thread and refused "
                       "(1 refused so far)"),
              1);
}

// A host whose input comes on the GL thread itself (the desktop's, the page's, the driver's)
// has it delivered at once, not a frame later.
TEST_F(Configure, InputPostedOnTheGlThreadReachesTheGameAtOnce) {
    pelindra_surface_created(768, 1024);
    frames(1);
    pelindra_post_touch(PELINDRA_TOUCH_BEGIN, 0, kPlayX, kPlayY);
    EXPECT_EQ(engine::Director::getInstance()->getTouchDispatcher().activeTouchCount(), 1u);
    pelindra_post_touch(PELINDRA_TOUCH_END, 0, kPlayX, kPlayY);
    EXPECT_EQ(engine::Director::getInstance()->getTouchDispatcher().activeTouchCount(), 0u);
    pelindra_post_touch(7, 0, kPlayX, kPlayY);  // no such phase
    EXPECT_EQ(engine::Director::getInstance()->getTouchDispatcher().activeTouchCount(), 0u);
    frames(30);
    EXPECT_EQ(runningSceneName(), "HelloWorld");
}

// Touches in other units than the surface's pixels: a page's CSS pixels on a drawing buffer
// twice their size.
TEST_F(Configure, TheLayoutsTouchSizeIsTheWindowTheTouchesComeIn) {
    pelindra_surface_created(768, 1024);
    frames(1);
    const pelindra_layout layout = {384, 512, 768, 1024, 0, 0, 768, 1024};
    pelindra_surface_layout(&layout);
    EXPECT_EQ(view()->getFrameSize().width, 384);
    pelindra_post_touch(PELINDRA_TOUCH_BEGIN, 0, kPlayX / 2, kPlayY / 2);
    pelindra_post_touch(PELINDRA_TOUCH_END, 0, kPlayX / 2, kPlayY / 2);
    frames(30);
    EXPECT_EQ(runningSceneName(), "HelloWorld");
    const pelindra_layout none = {0, 0, 768, 1024, 0, 0, 768, 1024};
    pelindra_surface_layout(&none);
    EXPECT_EQ(view()->getFrameSize().width, 384) << "a layout of no size changes nothing";
}

}  // namespace
}  // namespace pelindra::testing
