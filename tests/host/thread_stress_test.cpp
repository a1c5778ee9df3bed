// The C API called from several threads at once in every phase of a run: before the first
// surface, while the game runs, during shutdown, after it, two surfaces at once and a new GL
// thread taking over. Whatever the interleaving, each call the GL thread must make is either
// the game's for its length or refused and counted, the game starts once, and nothing breaks.
#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "HostFixture.h"
#include "engine/core/Director.h"
#include "engine/core/GameThread.h"
#include "engine/core/Scheduler.h"

namespace pelindra::testing {
namespace {

constexpr int kThreads = 4;
constexpr int kRounds = 40;

// What the log says was done: each callback that ran, each game start.
struct Heard {
    std::atomic<long> scaled{0};
    std::atomic<long> started{0};
    static void take(int, const char* line, void* context) {
        auto* self = static_cast<Heard*>(context);
        const std::string text = line;
        if (text == "50 View Scale") ++self->scaled;
        if (text.rfind("winsize :", 0) == 0) ++self->started;
    }
};

// What a hostile host's threads made.
struct Made {
    std::atomic<long> scales{0};
    std::atomic<long> frames{0};
    std::atomic<long> strangeNames{0};
};

const std::set<std::string>& sceneNames() {
    static const std::set<std::string> names = {"",         "SplashActivity",  "HelloWorld",
                                                "MakeUp",   "Level_selection", "Loading_screen",
                                                "MakeOver", "Dressup",         "hair_sallon"};
    return names;
}

// One thread's calls: the GL thread's (a callback and a frame, counted), and those any thread
// may make (touches, the back key, the scene's name, a configuration).
void hostileCalls(Made& made, const pelindra_config& config) {
    for (int i = 0; i < kRounds; ++i) {
        pelindra_scale_my_view("50");
        ++made.scales;
        pelindra_draw_frame();
        ++made.frames;
        pelindra_post_touch(PELINDRA_TOUCH_BEGIN, i, 10, 10);
        pelindra_post_touch(PELINDRA_TOUCH_CANCEL, i, 10, 10);
        if (i % 8 == 0) pelindra_post_back_key();
        if (!sceneNames().count(pelindra_running_scene_name())) ++made.strangeNames;
        if (i % 10 == 0) pelindra_configure(&config);
    }
}

void onThreads(int n, const std::function<void(int)>& work) {
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < n; ++t)
        threads.emplace_back([&, t] {
            // All start together, so that their calls meet.
            ++ready;
            while (ready.load() < n) std::this_thread::yield();
            work(t);
        });
    for (std::thread& thread : threads) thread.join();
}

class ThreadStress : public HostTest {
  protected:
    void SetUp() override {
        heard_.scaled = 0;
        heard_.started = 0;
        config().draw = 0;
        config().log_sink = &Heard::take;
        config().log_context = &heard_;
        HostTest::SetUp();
    }

    // Every callback and frame the threads made was run or refused, and each refusal counted.
    // The count restarts at shutdown, so a phase is read within one run.
    void hammer(int threads, const char* phase) {
        SCOPED_TRACE(phase);
        Made made;
        const long scaledBefore = heard_.scaled;
        const auto framesBefore = engine::Director::getInstance()->getTotalFrames();
        const auto refusedBefore = engine::GameThread::strayCalls();
        const pelindra_config again = config();
        onThreads(threads, [&](int) { hostileCalls(made, again); });
        const long refused = static_cast<long>(engine::GameThread::strayCalls() - refusedBefore);
        const long ran =
            (heard_.scaled - scaledBefore) +
            static_cast<long>(engine::Director::getInstance()->getTotalFrames() - framesBefore);
        EXPECT_EQ(ran + refused, made.scales + made.frames);
        EXPECT_EQ(made.strangeNames, 0);
    }

    // The hostile threads' configurations name it: it outlives any that is still queued.
    static inline Heard heard_;
};

TEST_F(ThreadStress, BeforeTheFirstSurfaceEachCallIsTheGamesOrRefused) {
    hammer(kThreads, "before the first surface");
    EXPECT_EQ(heard_.started, 0);
}

TEST_F(ThreadStress, WhileTheGameRunsOnlyTheGlThreadsCallsRun) {
    pelindra_surface_created(768, 1024);
    Made made;
    const auto refusedBefore = engine::GameThread::strayCalls();
    std::atomic<bool> done{false};
    std::thread others([&] {
        onThreads(kThreads, [&](int) { hostileCalls(made, config()); });
        done = true;
    });
    long frames = 0;
    while (!done) {
        pelindra_draw_frame();
        ++frames;
    }
    others.join();
    EXPECT_EQ(static_cast<long>(engine::GameThread::strayCalls() - refusedBefore),
              made.scales + made.frames)
        << "every call of another thread is refused";
    EXPECT_EQ(static_cast<long>(engine::Director::getInstance()->getTotalFrames()), frames);
    EXPECT_EQ(made.strangeNames, 0);
    EXPECT_EQ(heard_.started, 1);
}

TEST_F(ThreadStress, DuringAndAfterShutdownNothingBreaks) {
    pelindra_surface_created(768, 1024);
    frames(2);
    Made made;
    std::thread others([&] { onThreads(kThreads, [&](int) { hostileCalls(made, config()); }); });
    pelindra_shutdown();
    others.join();
    EXPECT_EQ(made.strangeNames, 0);
    hammer(kThreads, "after shutdown");
    EXPECT_EQ(heard_.started, 1) << "no call after shutdown starts the game";
}

TEST_F(ThreadStress, TwoSurfacesAtOnceStartTheGameOnce) {
    Made made;
    onThreads(kThreads, [&](int t) {
        if (t < 2)
            pelindra_surface_created(768, 1024);
        else
            hostileCalls(made, config());
    });
    EXPECT_EQ(heard_.started, 1);
    EXPECT_EQ(made.strangeNames, 0);
    // One of the two is the GL thread now; this thread takes over for the frames that follow.
    pelindra_surface_created(768, 1024);
    frames(2);
    EXPECT_EQ(heard_.started, 1);
    EXPECT_NE(pelindra_running_scene_name(), std::string());
}

TEST_F(ThreadStress, ANewGlThreadTakingOverDuringFramesRunsNoFrameBesideThem) {
    pelindra_surface_created(768, 1024);
    frames(1);
    // The old GL thread keeps drawing while new ones take over, as a host that lost track of
    // its render thread would.
    std::atomic<int> inFrame{0};
    std::atomic<int> overlaps{0};
    std::atomic<bool> done{false};
    const int target = 0;
    engine::Scheduler::getInstance().scheduleUpdate(
        [&](float) {
            if (inFrame.fetch_add(1) != 0) ++overlaps;
            std::this_thread::yield();
            --inFrame;
        },
        &target, 0, false);
    std::thread old([&] {
        for (int i = 0; !done; ++i) {
            pelindra_draw_frame();
            // Posted on what it takes for the GL thread: delivered at once unless taken over.
            pelindra_post_touch(i % 2 ? PELINDRA_TOUCH_END : PELINDRA_TOUCH_BEGIN, 0, 10, 10);
        }
    });
    onThreads(kThreads, [&](int) {
        for (int i = 0; i < kRounds / 4; ++i) {
            pelindra_surface_created(768, 1024);
            pelindra_draw_frame();
            pelindra_draw_frame();
        }
    });
    done = true;
    old.join();
    pelindra_surface_created(768, 1024);
    engine::Scheduler::getInstance().unscheduleUpdate(&target);
    frames(1);
    EXPECT_EQ(overlaps, 0) << "two frames ran at once";
    EXPECT_EQ(heard_.started, 1);
}

}  // namespace
}  // namespace pelindra::testing
