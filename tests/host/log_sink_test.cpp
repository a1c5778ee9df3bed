// A host's log sink: lines from any thread reach the one in force, and it may call back in.
#include <atomic>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "../engine/Watchdog.h"
#include "HostFixture.h"
#include "engine/assets/FileUtils.h"
#include "engine/services/UserDefault.h"

namespace pelindra::testing {
namespace {

using LogSink = HostTest;

// The worker's lines one sink took, and any handed to it with another sink's context.
struct Taken {
    char name;
    std::atomic<int> lines{0};
    std::atomic<int> strays{0};

    template <char kName>
    static void take(int, const char* line, void* context) {
        auto* taken = static_cast<Taken*>(context);
        if (std::string(line).rfind("worker ", 0) != 0) return;
        ++(taken->name == kName ? taken->lines : taken->strays);
    }
};

// A phone's network worker logs while the GL thread takes one configuration after another:
// every line reaches a sink with that sink's own context.
TEST_F(LogSink, LinesFromAnotherThreadReachTheSinkInForceWhileItIsReplaced) {
    config().draw = 0;
    pelindra_surface_created(768, 1024);
    frames(1);
    Taken a{'a'}, b{'b'};
    const auto give = [&](int i) {
        const bool first = i % 2 == 0;
        config().log_sink = first ? &Taken::take<'a'> : &Taken::take<'b'>;
        config().log_context = first ? &a : &b;
        return pelindra_configure(&config());
    };
    ASSERT_EQ(give(0), PELINDRA_APPLIED) << "on the GL thread";
    constexpr int kLines = 2000;
    std::latch start(2);
    std::thread worker([&start] {
        start.arrive_and_wait();
        for (int i = 0; i < kLines; ++i) engine::log("worker %d", i);
    });
    start.arrive_and_wait();
    for (int i = 1; i < 200; ++i) give(i);
    worker.join();
    EXPECT_EQ(a.lines + b.lines, kLines);
    EXPECT_EQ(a.strays + b.strays, 0);
    config().log_sink = nullptr;
    pelindra_configure(&config());
}

// A sink that configures again when it hears that the asset folder is missing: a host that
// falls back to the assets it ships.
struct Reconfiguring {
    pelindra_config again;
    std::atomic<bool> called{false};
    std::atomic<int> answer{PELINDRA_REFUSED};
    static void take(int, const char* line, void* context) {
        auto* self = static_cast<Reconfiguring*>(context);
        if (std::string(line).rfind("FileUtils: the asset folder", 0) != 0) return;
        if (!self->called.exchange(true)) self->answer = pelindra_configure(&self->again);
    }
};

// Applying a configuration logs (here: an asset folder that is not there), and the sink that
// line reaches configures again on the same thread. Nothing is held while the sink runs: its
// configuration follows the one being applied instead of waiting for it forever.
TEST_F(LogSink, ASinkThatConfiguresWhileAConfigurationIsAppliedIsNotBlocked) {
    engine::testing::ScratchDir other;
    const std::string otherPath = other.path();
    const std::string missing = otherPath + "/no-such-assets";
    struct Case {
        const char* what;
        std::function<void(const pelindra_config&)> configure;
    };
    const std::vector<Case> cases = {
        {"before the game starts", [](const pelindra_config& c) { pelindra_configure(&c); }},
        {"at the GL thread's next frame",
         [](const pelindra_config& c) {
             pelindra_surface_created(768, 1024);
             std::thread ui([&c] { EXPECT_EQ(pelindra_configure(&c), PELINDRA_QUEUED); });
             ui.join();
             frames(1);
             pelindra_shutdown();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reconfiguring sink;
        sink.again = config();
        sink.again.data_path = otherPath.c_str();
        config().draw = 0;
        config().log_sink = &Reconfiguring::take;
        config().log_context = &sink;
        sink.again.log_sink = &Reconfiguring::take;
        sink.again.log_context = &sink;
        sink.again.draw = 0;
        ASSERT_EQ(pelindra_configure(&config()), PELINDRA_APPLIED);
        ASSERT_FALSE(sink.called) << "the sink heard nothing yet";
        pelindra_config broken = config();
        broken.asset_path = missing.c_str();
        engine::testing::requireFinishes([&] { c.configure(broken); },
                                         "configuring from inside the log sink");
        EXPECT_TRUE(sink.called);
        EXPECT_EQ(sink.answer, PELINDRA_QUEUED) << "it follows the one being applied";
        EXPECT_EQ(engine::UserDefault::storePath(), otherPath) << "and is in force after it";
        EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(),
                  std::vector<std::string>{std::string(PELINDRA_ASSETS) + "/"});
        config().log_sink = nullptr;
        ASSERT_EQ(pelindra_configure(&config()), PELINDRA_APPLIED);
    }
}

// A sink that, hearing the store complain, moves the app's files and taps: a host that calls
// back in from the middle of whatever logged.
struct CallingBack {
    pelindra_config again;
    int answer = PELINDRA_REFUSED;
    static void take(int, const char* line, void* context) {
        if (std::string(line) != "UserDefault: the store cannot be written") return;
        auto* self = static_cast<CallingBack*>(context);
        self->answer = pelindra_configure(&self->again);
        pelindra_post_touch(PELINDRA_TOUCH_BEGIN, 0, 398, 788);  // the splash's play image
    }
};

// On the GL thread the code that logged is half done (the store being written): what the sink
// gives waits for the next frame instead of changing the store or the touches under it.
TEST_F(LogSink, WhatASinkOnTheGlThreadGivesWaitsForTheNextFrame) {
    engine::testing::ScratchDir other;
    const std::string otherPath = other.path();
    config().draw = 0;
    pelindra_surface_created(768, 1024);
    frames(1);
    CallingBack sink;
    sink.again = config();
    sink.again.data_path = otherPath.c_str();
    config().log_sink = &CallingBack::take;
    config().log_context = &sink;
    ASSERT_EQ(pelindra_configure(&config()), PELINDRA_APPLIED);
    const std::string before = engine::UserDefault::storePath();
    const auto touches = [] {
        return engine::Director::getInstance()->getTouchDispatcher().activeTouchCount();
    };

    engine::logWarning("UserDefault: the store cannot be written");  // as the store says it
    EXPECT_EQ(sink.answer, PELINDRA_QUEUED);
    EXPECT_EQ(engine::UserDefault::storePath(), before) << "nothing changed under the store";
    EXPECT_EQ(touches(), 0u);
    frames(1);
    EXPECT_EQ(engine::UserDefault::storePath(), otherPath);
    EXPECT_EQ(touches(), 1u);
    pelindra_post_touch(PELINDRA_TOUCH_END, 0, 398, 788);
}

}  // namespace
}  // namespace pelindra::testing
