#include <climits>
#include <optional>

#include "GameFixture.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/UserDefault.h"
#include "frame/GameState.h"
#include "frame/NativeCallbacks.h"

namespace pelindra::testing {
namespace {

class Startup : public GameFixture {};

TEST_F(Startup, LaunchTurnsSoundOnWritesTheStoreAndOpensTheSplash) {
    boot();
    game().frames(1);
    const auto d = dump();
    EXPECT_EQ(d["scene"], "SplashActivity");
    EXPECT_EQ(d["globals"]["Sound_int"], 1);
    EXPECT_EQ(d["store"]["Scale_Ratio"], 1.0);
    EXPECT_EQ(d["store"]["Ad_Gravity_Bottom"], false);
    EXPECT_TRUE(logged("winsize :  x = 768  y = 1024"));
    // Exact fit: whatever the window, the game works in 768 x 1024 points.
    EXPECT_EQ(engine::Director::getInstance()->getWinSize(), (engine::Size{768, 1024}));
}

TEST_F(Startup, AnEarlierRunsStoreValuesAreOverwrittenAtLaunch) {
    {
        // The inner scope ends this store's life before boot() opens the same file; flush() has
        // put the old values on disk by then.
        engine::UserDefault earlier(data_.string() + "/" + engine::UserDefault::kFileName);
        earlier.setFloatForKey("Scale_Ratio", 0.5f);
        earlier.setBoolForKey("Ad_Gravity_Bottom", true);
        earlier.flush();
    }
    boot();
    EXPECT_EQ(dump()["store"]["Scale_Ratio"], 1.0);
    EXPECT_EQ(dump()["store"]["Ad_Gravity_Bottom"], false);
}

TEST_F(Startup, AnotherWindowSizeStretchesTheDesignOverIt) {
    auto o = options();
    o.width = 600;
    o.height = 1000;
    boot(o);
    EXPECT_EQ(engine::Director::getInstance()->getWinSize(), (engine::Size{768, 1024}));
    // The dump still reports the real window, 600 x 1000, while the game's own points stay 768 x
    // 1024.
    EXPECT_EQ(dump()["view"]["window"], (nlohmann::json::array({600, 1000})));
}

TEST_F(Startup, BackgroundSilencesAndForegroundRestoresOnlyWhenSoundIsOn) {
    struct Case {
        int sound;
        float music;
        float effects;
    };
    for (const Case c : {Case{1, 0.3f, 1.0f}, Case{0, 0.0f, 0.0f}}) {
        boot();
        game().frames(2);
        state::Sound_int = c.sound;
        if (c.sound == 0) {
            engine::AudioEngine::getInstance()->setBackgroundMusicVolume(0);
            engine::AudioEngine::getInstance()->setEffectsVolume(0);
        }
        game().background();
        auto a = dump()["audio"];
        EXPECT_EQ(a["music_volume"], 0.0);
        EXPECT_EQ(a["effects_volume"], 0.0);
        EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
        const auto frameBefore = dump()["frame"];
        game().frames(5);  // nothing runs in the background
        EXPECT_EQ(dump()["frame"], frameBefore);
        game().foreground();
        a = dump()["audio"];
        EXPECT_FLOAT_EQ(a["music_volume"].get<float>(), c.music) << "sound " << c.sound;
        EXPECT_FLOAT_EQ(a["effects_volume"].get<float>(), c.effects) << "sound " << c.sound;
        EXPECT_EQ(state::Sound_int, c.sound);
        game_.reset();
    }
}

TEST_F(Startup, ALaterRendererInitialisationKeepsSceneAndState) {
    boot();
    game().frames(3);
    engine::Scene* splash = engine::Director::getInstance()->getRunningScene();
    state::two_mk = 1;
    int notified = 0;
    engine::NotificationCenter::getInstance().addObserver(this, "event_come_to_foreground",
                                                          [&](engine::Ref*) { ++notified; });
    game().surface();
    game().frames(3);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), splash);
    EXPECT_EQ(state::two_mk, 1);
    EXPECT_EQ(state::Sound_int, 1);
    EXPECT_EQ(notified, 1);
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

TEST(ScaleText, ReadsLikeADecimalIntegerAndClamps) {
    struct Case {
        const char* text;
        std::optional<int> value;  // nothing: the text holds no digits
    };
    // "12abc" stops at the first letter and gives 12, while "- 3" meets a space before any digit
    // and gives nothing. The two exact limits show that clamping leaves the largest and smallest
    // int unchanged.
    const Case cases[] = {
        {"92", 92},
        {" 92", 92},
        {"\t +7", 7},
        {"-5", -5},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"12abc", 12},
        {"- 3", std::nullopt},
        {"+", std::nullopt},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseScaleNumber(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace pelindra::testing
