// One thread has the game at a time: while one is inside a call, another thread's call is
// refused and counted, and a surface created on another thread waits for the call to end.
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../engine/Watchdog.h"
#include "HostFixture.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/GameThread.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/services/UserDefault.h"

namespace pelindra::testing {
namespace {

// A log sink that, the first time it hears `cue`, runs `inside` there: on the thread that
// logged, in the middle of the call that logged.
struct Cue {
    std::string cue;
    std::function<void()> inside;
    std::atomic<bool> heard{false};
    std::atomic<long> started{0};
    static void take(int, const char* line, void* context) {
        auto* self = static_cast<Cue*>(context);
        const std::string text = line;
        if (text.rfind("winsize :", 0) == 0) ++self->started;
        if (text != self->cue || self->heard.exchange(true)) return;
        self->inside();
    }
};

class GameTurn : public HostTest {
  protected:
    void SetUp() override {
        config().draw = 0;
        config().log_sink = &Cue::take;
        config().log_context = &cue_;
        HostTest::SetUp();
    }
    Cue cue_;
};

struct Call {
    const char* what;
    std::function<void()> call;
};

const std::vector<Call>& glThreadCalls() {
    static const pelindra_layout layout = {768, 1024, 768, 1024, 0, 0, 768, 1024};
    static const std::vector<Call> calls = {
        {"a frame", [] { pelindra_draw_frame(); }},
        {"a new surface size", [] { pelindra_surface_changed(600, 800); }},
        {"a layout", [] { pelindra_surface_layout(&layout); }},
        {"pause", [] { pelindra_pause(); }},
        {"resume", [] { pelindra_resume(); }},
        {"the view scale", [] { pelindra_scale_my_view("50"); }},
        {"an ad available", [] { pelindra_ad_colony_ad_available(); }},
        {"a video shown", [] { pelindra_ad_colony_video_shown(); }},
        {"the memory trim", [] { pelindra_trim_memory(80); }},
        {"drawing every frame", [] { pelindra_set_draw_every_frame(1); }},
        {"shutdown", [] { pelindra_shutdown(); }},
        {"the library loaded", [] { pelindra_load(); }},
        {"the library loaded under a VM", [] { pelindra_on_load(nullptr); }},
    };
    return calls;
}

// Before the first surface and after shutdown no thread is the GL thread; a call has the game
// while it runs, and every GL thread's call from another thread meanwhile is refused.
TEST_F(GameTurn, WhileNoThreadIsTheGlThreadACallInProgressHasTheGameToItself) {
    struct Phase {
        const char* what;
        std::function<void()> reach;
        long starts;  // the game starts on the way there
    };
    const std::vector<Phase> phases = {
        {"before the first surface", [] {}, 0},
        {"after shutdown",
         [] {
             pelindra_surface_created(768, 1024);
             frames(1);
             pelindra_shutdown();
         },
         1},
    };
    for (const Phase& phase : phases) {
        for (const Call& other : glThreadCalls()) {
            SCOPED_TRACE(std::string(phase.what) + ", " + other.what + " from another thread");
            cue_.started = 0;
            phase.reach();
            std::uint64_t refused = 0;
            cue_.heard = false;
            cue_.cue = "50 View Scale";
            cue_.inside = [&] {
                const std::uint64_t before = engine::GameThread::strayCalls();
                std::thread(other.call).join();
                refused = engine::GameThread::strayCalls() - before;
            };
            engine::testing::requireFinishes([] { pelindra_scale_my_view("50"); },
                                             "a call before the first surface");
            EXPECT_TRUE(cue_.heard);
            EXPECT_EQ(refused, 1u);
            EXPECT_FALSE(engine::GameThread::isClaimed()) << "the call gave the game back";
            EXPECT_EQ(cue_.started, phase.starts) << "no refused call started the game";
        }
    }
}

// A surface created on a new thread while another is inside a call waits for that call to end:
// never two frames, or a frame and a game start, at once.
TEST_F(GameTurn, ASurfaceOnAnotherThreadWaitsForTheCallInProgress) {
    struct Case {
        const char* what;
        const char* cue;
        std::function<void()> call;  // on the thread that has the game
    };
    const int target = 0;
    const std::vector<Case> cases = {
        {"the first surface starting the game", "winsize :  x = 768  y = 1024",
         [] { pelindra_surface_created(768, 1024); }},
        {"a callback before the first surface", "50 View Scale",
         [] { pelindra_scale_my_view("50"); }},
        {"a frame of the old GL thread", "in a frame",
         [&target] {
             pelindra_surface_created(768, 1024);
             engine::Scheduler::getInstance().scheduleUpdate(
                 [](float) { engine::log("in a frame"); }, &target, 0, false);
             pelindra_draw_frame();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cue_.heard = false;
        cue_.started = 0;
        cue_.cue = c.cue;
        std::atomic<bool> returned{false};
        std::atomic<bool> end{false};
        bool returnedInside = true;
        std::thread second;
        cue_.inside = [&] {
            second = std::thread([&] {
                pelindra_surface_created(768, 1024);
                returned = true;
                while (!end) std::this_thread::yield();
                pelindra_shutdown();  // the game ends on the thread that runs it
            });
            while (!returned && engine::GameThread::waitingToTakeOver() == 0)
                std::this_thread::yield();
            returnedInside = returned;
        };
        engine::testing::requireFinishes([&] { c.call(); }, "a call during which a surface comes");
        EXPECT_TRUE(cue_.heard);
        EXPECT_FALSE(returnedInside) << "the new surface came during the other call";
        engine::testing::requireFinishes(
            [&] {
                while (!returned) std::this_thread::yield();
            },
            "the new surface");
        EXPECT_EQ(cue_.started, 1);
        // The new thread is the GL thread: this one's frame is refused.
        const std::uint64_t before = engine::GameThread::strayCalls();
        pelindra_draw_frame();
        EXPECT_EQ(engine::GameThread::strayCalls(), before + 1);
        end = true;
        engine::testing::requireFinishes([&] { second.join(); }, "the new GL thread's shutdown");
        engine::Scheduler::getInstance().unscheduleUpdate(&target);
        EXPECT_FALSE(engine::GameThread::isClaimed());
    }
}

// A configuration queued by another thread and one given later on the GL thread: the later one
// is in force, at once and after the next frame.
TEST_F(GameTurn, AConfigurationQueuedEarlierNeverOverridesALaterOne) {
    engine::testing::ScratchDir earlier, later;
    const std::string earlierPath = earlier.path(), laterPath = later.path();
    pelindra_surface_created(768, 1024);
    frames(1);
    pelindra_config first = config();
    first.data_path = earlierPath.c_str();
    std::thread([&] { EXPECT_EQ(pelindra_configure(&first), PELINDRA_QUEUED); }).join();
    pelindra_config second = config();
    second.data_path = laterPath.c_str();
    EXPECT_EQ(pelindra_configure(&second), PELINDRA_APPLIED);
    EXPECT_EQ(engine::UserDefault::storePath(), laterPath);
    frames(1);
    EXPECT_EQ(engine::UserDefault::storePath(), laterPath);
}

// A layer that says when it enters: the moment its scene has just replaced the one before.
class EnteringLayer : public engine::Layer {
  public:
    const char* typeName() const override { return "EnteringLayer"; }
    void onEnter() override {
        engine::Layer::onEnter();
        engine::log("entering");
    }
};

// The UI thread asks for the scene's name while the GL thread replaces the scene (the old one
// is being let go): it reads the name the GL thread saw at its last frame, never the scenes.
TEST_F(GameTurn, TheSceneNameOffTheGlThreadIsTheOneItSawLast) {
    pelindra_surface_created(768, 1024);
    frames(1);
    ASSERT_EQ(runningSceneName(), "SplashActivity");
    engine::Scene* next = engine::Scene::create();
    next->addChild(engine::createAutoreleased<EnteringLayer>());
    engine::Director::getInstance()->replaceScene(next);
    std::string seenInside;
    cue_.cue = "entering";
    cue_.inside = [&] { std::thread([&] { seenInside = pelindra_running_scene_name(); }).join(); };
    frames(1);
    ASSERT_TRUE(cue_.heard);
    EXPECT_EQ(seenInside, "SplashActivity");
    std::string seenAfter;
    std::thread([&] { seenAfter = pelindra_running_scene_name(); }).join();
    EXPECT_EQ(seenAfter, "EnteringLayer") << "published at the end of the frame";
    EXPECT_EQ(runningSceneName(), "EnteringLayer");
    EXPECT_EQ(engine::GameThread::strayCalls(), 0u) << "asking is never refused";
}

}  // namespace
}  // namespace pelindra::testing
