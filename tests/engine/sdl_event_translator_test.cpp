#include "engine/platform/sdl/SdlEventTranslator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TouchRecorder.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"

namespace {

using engine::SdlEventTranslator;

// Writes down every call as one short line, so a whole sequence is checked at once.
struct HostLog {
    std::vector<std::string> calls;

    // The callbacks capture this, so the log must stay where it is and outlive whatever holds
    // them. The text passed to note is kept as a bare pointer, which suits string literals.
    engine::HostInput input() {
        auto note = [this](const char* what) { return [this, what] { calls.push_back(what); }; };
        return {.touch = [this](int phase, int id, float x, float y) { touch(phase, id, x, y); },
                .backKey = note("back"),
                .background = note("background"),
                .foreground = note("foreground"),
                .resized =
                    [this](int w, int h) {
                        calls.push_back("resized " + std::to_string(w) + "x" + std::to_string(h));
                    },
                .toggleFullscreen = note("fullscreen"),
                .quit = note("quit")};
    }

  private:
    // The phase is used directly as an index, so it must be 0 to 3 in the order of the table.
    // Coordinates lose their fraction, which keeps the expected lines short.
    void touch(int phase, int id, float x, float y) {
        static const char* const kPhases[] = {"began", "moved", "ended", "cancelled"};
        calls.push_back(std::string(kPhases[phase]) + " " + std::to_string(id) + " " +
                        std::to_string(static_cast<int>(x)) + "," +
                        std::to_string(static_cast<int>(y)));
    }
};

// SDL_Event is a union: it is zeroed first, and then just the member that belongs to the type is
// filled in. A which of SDL_TOUCH_MOUSEID marks a mouse event that SDL made out of a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// x and y run from 0 to 1 across the window, unlike the mouse helpers, which take whole window
// coordinates.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A repeat other than 0 marks the events a held key goes on sending.
SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

SDL_Event window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

struct SdlEvents : ::testing::Test {
    HostLog host;
    // Must come after host: members are built in order, and host.input() hands out callbacks that
    // point into it.
    SdlEventTranslator events{host.input()};
    void feed(const std::vector<SDL_Event>& list) {
        for (const SDL_Event& e : list) events.handle(e);
    }
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The mouse takes touch id 0. Motion counts between press and release only, so neither the first
// nor the last motion leaves a line.
TEST_F(SdlEvents, LeftButtonIsOneFingerFromPressThroughDragToRelease) {
    feed({mouseMotion(5, 5),  // hovering is no touch
          mouseButton(SDL_MOUSEBUTTONDOWN, 398, 788), mouseMotion(400, 790),
          mouseButton(SDL_MOUSEBUTTONUP, 410, 800), mouseMotion(420, 820)});
    EXPECT_THAT(host.calls, ElementsAre("began 0 398,788", "moved 0 400,790", "ended 0 410,800"));
}

// SDL can report a finger a second time as a mouse event; letting those through would turn one
// finger into two touches.
TEST_F(SdlEvents, OtherButtonsAndMouseEventsMadeByFingersAreNoTouches) {
    feed({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT),
          mouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT),
          mouseButton(SDL_MOUSEBUTTONDOWN, 20, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          mouseMotion(30, 30, SDL_TOUCH_MOUSEID),
          mouseButton(SDL_MOUSEBUTTONUP, 30, 30, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          // A release with no press before it (pressed outside the window) is no touch either.
          mouseButton(SDL_MOUSEBUTTONUP, 40, 40)});
    EXPECT_THAT(host.calls, IsEmpty());
}

TEST_F(SdlEvents, FingersAreScaledToTheWindowAndKeepSdlsIds) {
    events.setWindowSize(768, 1024);
    feed({finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 777, 0.25f, 0.5f),
          finger(SDL_FINGERMOTION, 501, 0.5f, 0.5f), finger(SDL_FINGERUP, 777, 0.25f, 0.75f),
          finger(SDL_FINGERUP, 501, 1.0f, 1.0f)});
    EXPECT_THAT(host.calls,
                ElementsAre("began 502 384,256", "began 778 192,512", "moved 502 384,512",
                            "ended 778 192,768", "ended 502 768,1024"));
}

TEST(WindowTouches, APlatformsFingerIdIsNeverTheMousesAndFitsTheGamesIds) {
    using engine::WindowTouches;
    struct Case {
        std::int64_t platform;
        int game;
    };
    const Case cases[] = {
        {0, 1},  // X11's and the page's first finger: not the mouse
        {9, 10},
        {INT_MAX - 1, INT_MAX},
        {INT_MAX, 1},  // a whole INT_MAX apart: the only ids that meet
        {-1, static_cast<int>(UINT64_MAX % INT_MAX) + 1},
        {INT64_MIN, static_cast<int>((UINT64_MAX / 2 + 1) % INT_MAX) + 1},
    };
    for (const Case& c : cases) {
        const int id = WindowTouches::fingerId(c.platform);
        EXPECT_EQ(id, c.game) << c.platform;
        EXPECT_GE(id, 1) << c.platform;
        EXPECT_NE(id, WindowTouches::kMouseTouchId) << c.platform;
    }
}

// The picture is 100 * 3 / 4 = 75 wide and starts at (200 - 75) / 2 = 62, rounded down. The press
// at 100 is therefore 38 in the picture. The drag to 190 would be 128 and is held at the edge, 75,
// since a touch begun inside must still be followed to its end. The finger at 0.02 * 200 = 4
// starts in the bar and is dropped.
TEST_F(SdlEvents, TouchesArePostedInThePictureAndOnesBegunInTheBarsGoNowhere) {
    // A 200 x 100 window: the 3:4 picture is 75 wide at x 62, bars either side.
    events.setWindowSize(200, 100);
    events.setPicture(engine::Letterbox::fit(200, 100, 768, 1024));
    feed({finger(SDL_FINGERDOWN, 5, 0.02f, 0.5f),                           // in the left bar
          mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50), mouseMotion(190, 99),  // into the right bar
          mouseButton(SDL_MOUSEBUTTONUP, 190, 99)});
    EXPECT_THAT(host.calls, ElementsAre("began 0 38,50", "moved 0 75,99", "ended 0 75,99"));
}

TEST_F(SdlEvents, AResizeChangesHowFingersAreScaled) {
    events.setWindowSize(768, 1024);
    feed({window(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 400), finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    EXPECT_THAT(host.calls, ElementsAre("resized 300x400", "began 2 150,200"));
}

// Three calls for six events: the repeat of a held Escape and the two unrelated keys give nothing.
// Enter without Alt is among them.
TEST_F(SdlEvents, EscapeBackspaceAndTheAndroidBackButtonAreTheBackKeyOncePerPress) {
    feed({key(SDLK_ESCAPE), key(SDLK_ESCAPE, 1), key(SDLK_BACKSPACE), key(SDLK_AC_BACK),
          key(SDLK_a), key(SDLK_RETURN)});
    EXPECT_THAT(host.calls, ElementsAre("back", "back", "back"));
}

// Either Alt key works with either Enter key. Ctrl with Enter does not count, and a held
// combination is ignored on its repeats just as F11 is.
TEST_F(SdlEvents, F11AndAltEnterSwitchFullscreenOncePerPress) {
    feed({key(SDLK_F11), key(SDLK_F11, 1), key(SDLK_RETURN, 0, KMOD_LALT),
          key(SDLK_KP_ENTER, 0, KMOD_RALT), key(SDLK_RETURN, 0, KMOD_LCTRL), key(SDLK_F10),
          key(SDLK_RETURN, 1, KMOD_LALT)});
    EXPECT_THAT(host.calls, ElementsAre("fullscreen", "fullscreen", "fullscreen"));
}

// One trip to the background reaches the translator as several events, here three each way. The
// host must hear of each change once, so an event that leaves the state as it was is swallowed.
TEST_F(SdlEvents, MinimisingGoesToTheBackgroundOnceAndRestoringComesBackOnce) {
    feed({window(SDL_WINDOWEVENT_SHOWN),     // the first showing is no return
          window(SDL_WINDOWEVENT_RESTORED),  // nor is a restore while in front
          window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_HIDDEN),
          plain(SDL_APP_WILLENTERBACKGROUND)});
    EXPECT_TRUE(events.inBackground());
    feed({window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_SHOWN),
          plain(SDL_APP_DIDENTERFOREGROUND)});
    EXPECT_FALSE(events.inBackground());
    EXPECT_THAT(host.calls, ElementsAre("background", "foreground"));
}

TEST_F(SdlEvents, FingersDownWhenTheWindowGoesAwayAreLeftForTheLibraryToCancel) {
    events.setWindowSize(100, 100);
    feed({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(30, 40),
          finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f), window(SDL_WINDOWEVENT_MINIMIZED),
          mouseButton(SDL_MOUSEBUTTONUP, 30, 40), mouseMotion(35, 45)});
    // The release after the window came back belongs to no press the game still follows.
    EXPECT_THAT(host.calls,
                ElementsAre("began 0 10,20", "moved 0 30,40", "began 10 50,50", "background"));
}

// Two lines for two events: unlike the background changes, quit requests are not merged.
TEST_F(SdlEvents, ClosingTheWindowOrQuittingQuits) {
    feed({window(SDL_WINDOWEVENT_CLOSE)});
    feed({plain(SDL_QUIT)});
    EXPECT_THAT(host.calls, ElementsAre("quit", "quit"));
}

// The window's fingers reach the game's own finger table, the one every host's touches pass.
struct SdlEventsInTheGame : engine::testing::EngineTest {
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        catcher = engine::createAutoreleased<engine::testing::TouchRecorder>();
        scene->addChild(catcher);
        director()->runWithScene(scene);
        frames(1);
    }
    engine::HostInput input() {
        engine::HostInput to;
        to.touch = [this](int phase, int id, float x, float y) {
            const float xs[] = {x}, ys[] = {y};
            director()->getTouchDispatcher().handleTouches(
                *view, static_cast<engine::TouchPhase>(phase), 1, &id, xs, ys);
        };
        return to;
    }
    SdlEventTranslator events{input()};
    engine::testing::TouchRecorder* catcher = nullptr;
};

TEST_F(SdlEventsInTheGame, FingersPastTenAreRefusedOnceAndOnlyByTheGame) {
    engine::Log::getInstance().clear();
    events.setWindowSize(768, 1024);
    // Fingers the platform never lifts, and the mouse beside them.
    for (SDL_FingerID id = 100; id < 1100; ++id)
        events.handle(finger(SDL_FINGERDOWN, id, 0.5f, 0.5f));
    events.handle(finger(SDL_FINGERUP, 103, 0.5f, 0.5f));
    events.handle(finger(SDL_FINGERDOWN, 2000, 0.5f, 0.5f));
    events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    const auto began = std::count_if(catcher->seen.begin(), catcher->seen.end(),
                                     [](const std::string& l) { return l.rfind("began", 0) == 0; });
    EXPECT_EQ(began, 11) << "ten fingers, and one more once one lifted";
    EXPECT_EQ(catcher->seen.back(), "began 2001 384,512");
    EXPECT_EQ(director()->getTouchDispatcher().activeTouchCount(), 10u)
        << "the mouse is one finger more, refused with the rest";
    const auto& log = engine::Log::getInstance().lines();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("refused") != l.npos; }),
              2)
        << "a line for each run of refusals, none from the window";
}

}  // namespace