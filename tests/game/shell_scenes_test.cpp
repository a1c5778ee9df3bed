#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "engine/core/Director.h"
#include "engine/core/SceneRegistry.h"
#include "engine/services/AssetArrival.h"
#include "frame/GameState.h"
#include "pelindra/pelindra.h"

namespace pelindra::testing {
namespace {

// The play image: 300 x 130 around (398, 236).
constexpr engine::Vec2 kOnPlay{398, 236};
constexpr engine::Vec2 kOffPlay{100, 900};

class ShellScenes : public GameFixture {
  protected:
    std::string scene() { return dump()["scene"]; }
    const nlohmann::json node(const std::string& name) {
        const auto d = dump();
        const nlohmann::json* found = findNode(d["nodes"], name);
        EXPECT_TRUE(found) << name;
        return found ? *found : nlohmann::json();
    }
    void open(const char* name) {
        ASSERT_TRUE(game().openScene(name));
        game().frames(1);
    }
};

TEST_F(ShellScenes, TheLibraryAsksForJni14) {
    EXPECT_EQ(pelindra_on_load(nullptr), 0x00010004);
}

TEST_F(ShellScenes, TheSplashOpensTheMenuOnlyForATouchEndingOnPlay) {
    struct Case {
        engine::Vec2 from, to;
        const char* scene;
    };
    const Case cases[] = {{kOffPlay, kOnPlay, "HelloWorld"},
                          {kOnPlay, kOffPlay, "SplashActivity"},
                          {kOffPlay, kOffPlay, "SplashActivity"},
                          {kOnPlay, kOnPlay, "HelloWorld"}};
    for (const Case& c : cases) {
        boot();
        game().frames(2);
        engine::Log::getInstance().clear();
        game().drag(c.from, c.to, 4);
        game().frames(1);
        EXPECT_EQ(scene(), c.scene) << c.from.x << "," << c.from.y;
        EXPECT_EQ(logged("method called"), std::string(c.scene) == "HelloWorld");
        char where[64];
        std::snprintf(where, sizeof where, "ccp(POSX*%2.0f,POSY*%2.0f)", c.to.x, c.to.y);
        EXPECT_TRUE(logged(where)) << where;
        game_.reset();
    }
}

TEST_F(ShellScenes, TheMainMenuPrincessBlinksTwoUnitsOpenAndOneClosed) {
    boot();
    open("HelloWorld");  // the scene enters at the end of this frame; its actions start next
    EXPECT_EQ(node("princess")["image"], "mainscreen_girl1.png");
    game().frames(108);  // 1.8 s in: still the open eyes
    EXPECT_EQ(node("princess")["image"], "mainscreen_girl1.png");
    game().frames(1);
    EXPECT_EQ(node("princess")["image"], "mainscreen_girl2.png");
    game().frames(54);  // 2.7 s: open again
    EXPECT_EQ(node("princess")["image"], "mainscreen_girl1.png");
    EXPECT_EQ(node("princess")["z"], 2);
    EXPECT_EQ(node("moon")["z"], 1);
}

TEST_F(ShellScenes, CloudsDriftToTheirTargetsAndTheStarPulses) {
    boot();
    open("HelloWorld");
    const auto d = dump();
    std::vector<nlohmann::json> clouds;
    for (const auto& child : d["nodes"]["children"][0]["children"])
        if (child["name"] == "cloud") clouds.push_back(child);
    ASSERT_EQ(clouds.size(), 3u);
    EXPECT_NEAR(clouds[0]["pos"][1].get<float>(), 890.43f, 0.01);
    EXPECT_NEAR(clouds[1]["pos"][1].get<float>(), 682.67f, 0.01);
    EXPECT_NEAR(clouds[2]["pos"][1].get<float>(), 787.69f, 0.01);
    game().frames(8 * 60);  // the first cloud's first leg ends
    const auto later = dump();
    const nlohmann::json* first = nullptr;
    for (const auto& child : later["nodes"]["children"][0]["children"])
        if (child["name"] == "cloud" && !first) first = &child;
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ((*first)["pos"][0].get<float>(), -768);
    EXPECT_NEAR((*first)["pos"][1].get<float>(), 853.33f, 0.01);
    EXPECT_EQ(node("star")["actions"], 1);
}

TEST_F(ShellScenes, MusicRestartsWithSoundOnAndKeepsItsPlaceWithSoundOff) {
    boot();
    open("HelloWorld");
    auto audio = dump()["audio"];
    EXPECT_EQ(audio["music"], "BG.mp3");
    EXPECT_EQ(audio["loop"], true);
    EXPECT_FLOAT_EQ(audio["music_volume"].get<float>(), 0.3f);
    game().wait(2);
    open("HelloWorld");  // sound on: from the start again
    EXPECT_LT(dump()["audio"]["position"].get<double>(), 0.1);

    game().wait(2);
    game().tap({350, 70});  // sound off
    EXPECT_EQ(state::Sound_int, 0);
    const double before = dump()["audio"]["position"];
    open("HelloWorld");  // sound off: the music plays on, silent
    audio = dump()["audio"];
    EXPECT_GT(audio["position"].get<double>(), before);
    EXPECT_EQ(audio["playing"], true);
    EXPECT_EQ(audio["music_volume"], 0.0);
    EXPECT_EQ(node("sound_menu")["children"][0]["image"], "melvane_mainscreen_soundoff.png");
}

TEST_F(ShellScenes, TheMenuSoundButtonTwiceEndsAsItBeganButWithTheCornerImages) {
    boot();
    open("HelloWorld");
    game().tap({350, 70});
    game().tap({350, 70});
    EXPECT_EQ(state::Sound_int, 1);
    EXPECT_EQ(node("sound_menu")["children"][0]["image"], "soundon.png");
    EXPECT_FLOAT_EQ(dump()["audio"]["music_volume"].get<float>(), 0.3f);
}

TEST_F(ShellScenes, TheHairSalonButtonCanBeNeitherSeenNorTapped) {
    boot();
    open("Level_selection");
    const auto hair = node("hairspa_menu");
    EXPECT_EQ(hair["visible"], false);
    EXPECT_EQ(hair["enabled"], false);
    game().tap({270, 800});  // where it would be: the makeover button lies under it
    EXPECT_EQ(state::one_h, 0);
    EXPECT_EQ(state::three_mo, 1);
    EXPECT_EQ(scene(), "Loading_screen");
}

TEST_F(ShellScenes, TheLoadingScreenActsOnTheFirstRaisedFlagAfterOneSecond) {
    boot();
    open("Level_selection");
    game().tap({200, 300});  // make-up
    EXPECT_EQ(scene(), "Loading_screen");
    EXPECT_EQ(state::two_mk, 1);
    EXPECT_EQ(node("picture")["image"], "Default.jpg");
    game().wait(1);
    game().frames(1);
    EXPECT_EQ(scene(), "MakeUp");
    EXPECT_EQ(state::two_mk, 0);
}

// A child who backs out of a loading screen and chooses again gets what she chose second:
// the abandoned screen takes its flag down with it, whichever activity it was for.
TEST_F(ShellScenes, BackingOutOfTheLoadingScreenForgetsThatChoice) {
    struct Choice {
        const char* name;
        engine::Vec2 button;
        const char* scene;
        int* flag;
    };
    const Choice choices[] = {{"makeover", {350, 720}, "MakeOver", &state::three_mo},
                              {"make-up", {200, 300}, "MakeUp", &state::two_mk},
                              {"dress-up", {550, 300}, "Dressup", &state::four_d}};
    for (const Choice& abandoned : choices) {
        for (const Choice& next : choices) {
            if (&abandoned == &next) continue;
            SCOPED_TRACE(std::string(abandoned.name) + ", back, then " + next.name);
            boot();
            open("Level_selection");
            game().tap(abandoned.button);
            EXPECT_EQ(*abandoned.flag, 1);
            game().back();  // within the second: changeclass never runs
            game().frames(1);
            EXPECT_EQ(scene(), "Level_selection");
            EXPECT_TRUE(logged("Tested OK"));
            EXPECT_EQ(*abandoned.flag, 0);

            game().tap(next.button);
            game().wait(1);
            game().frames(1);
            EXPECT_EQ(scene(), next.scene);
            EXPECT_EQ(state::one_h + state::two_mk + state::three_mo + state::four_d, 0)
                << "a flag left up";
            game_.reset();
            FreshGameState::restore();
        }
    }
}

TEST_F(ShellScenes, TheMakeoverButtonOpensTheMakeoverOneSecondLater) {
    boot();
    open("Level_selection");
    game().tap({350, 720});
    EXPECT_EQ(state::three_mo, 1);
    game().wait(1);
    game().frames(1);
    EXPECT_EQ(scene(), "MakeOver");
    EXPECT_EQ(state::three_mo, 0);
}

// The page brings each activity's pictures in the background: a loading screen reached before
// they are in waits under a bar showing how far they are, then opens the activity.
TEST_F(ShellScenes, TheLoadingScreenWaitsForAnActivityWhoseFilesAreStillComing) {
    struct Reset {
        ~Reset() {
            engine::AssetArrival::getInstance().clear();
            engine::AssetArrival::getInstance().setWaitListener(nullptr);
        }
    } reset;
    boot();
    std::vector<std::string> awaited;
    engine::AssetArrival::getInstance().setWaitListener(
        [&awaited](const std::string& scene) { awaited.push_back(scene); });
    engine::AssetArrival::getInstance().setProgress("MakeOver", 0.25f);
    open("Level_selection");
    game().tap({350, 720});  // makeover
    game().wait(0.9f);
    EXPECT_TRUE(awaited.empty()) << "asked for before the loading screen's second";
    game().wait(0.6f);
    EXPECT_EQ(scene(), "Loading_screen");
    // The host heard once which scene the player waits for.
    EXPECT_EQ(awaited, std::vector<std::string>{"MakeOver"});
    EXPECT_EQ(state::three_mo, 1);
    const float track = node("progress_track")["size"][0];
    EXPECT_NEAR(track, 480, 0.5);
    EXPECT_NEAR(float(node("progress_bar")["size"][0]), 0.25f * track, 0.5);
    // The bar leaves the picture's row of dots (13 round at 130, the asset generator's) in view.
    const nlohmann::json world = node("progress_track")["world"];
    const float bottom = world[1], top = bottom + float(world[3]);
    EXPECT_TRUE(top <= 130 - 13 || bottom >= 130 + 13) << "the bar spans " << bottom << ".." << top;

    // More arrives: the bar follows.
    engine::AssetArrival::getInstance().setProgress("MakeOver", 0.75f);
    game().frames(2);
    EXPECT_NEAR(float(node("progress_bar")["size"][0]), 0.75f * track, 0.5);
    EXPECT_EQ(scene(), "Loading_screen");

    // Back while waiting: the section selection, and the choice forgotten.
    game().back();
    game().frames(1);
    EXPECT_EQ(scene(), "Level_selection");
    EXPECT_EQ(state::three_mo, 0);

    // Everything in: the next loading screen opens the makeover after its second, no bar.
    engine::AssetArrival::getInstance().setProgress("MakeOver", 1.0f);
    awaited.clear();
    game().tap({350, 720});
    game().wait(0.5f);
    game().frames(1);
    game().wait(0.6f);
    game().frames(1);
    EXPECT_EQ(scene(), "MakeOver");
    EXPECT_EQ(state::three_mo, 0);
    EXPECT_TRUE(awaited.empty()) << "a scene already in was asked for";
}

TEST_F(ShellScenes, TheBarFillsAndTheActivityOpensTheFrameItsFilesAreIn) {
    struct Reset {
        ~Reset() { engine::AssetArrival::getInstance().clear(); }
    } reset;
    boot();
    engine::AssetArrival::getInstance().setProgress("Dressup", 0.0f);
    open("Level_selection");
    game().tap({550, 300});  // dress-up
    game().wait(1.2f);
    EXPECT_EQ(scene(), "Loading_screen");
    EXPECT_EQ(float(node("progress_bar")["size"][0]), 0.0f);
    engine::AssetArrival::getInstance().setProgress("Dressup", 1.0f);
    game().frames(2);
    EXPECT_EQ(scene(), "Dressup");
    EXPECT_EQ(state::four_d, 0);
}

TEST(AssetArrival, ASceneNoHostSpokeOfIsThereAndFiguresAreClamped) {
    engine::AssetArrival arrival;
    EXPECT_TRUE(arrival.arrived("MakeUp"));
    const std::pair<float, float> cases[] = {
        {-1.0f, 0.0f}, {0.5f, 0.5f}, {2.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& [given, kept] : cases) {
        arrival.setProgress("MakeUp", given);
        EXPECT_EQ(arrival.progress("MakeUp"), kept) << given;
        EXPECT_EQ(arrival.arrived("MakeUp"), kept >= 1.0f);
    }
    EXPECT_TRUE(arrival.arrived("Dressup"));
    arrival.clear();
    EXPECT_TRUE(arrival.arrived("MakeUp"));
}

TEST_F(ShellScenes, TheLoadingScreenEmptiesTheCachesAndLogsThemTwice) {
    boot();
    open("HelloWorld");
    engine::Log::getInstance().clear();
    open("Loading_screen");
    int totals = 0;
    for (const std::string& line : engine::Log::getInstance().lines())
        if (line.rfind("TextureCache: ", 0) == 0 && line.find(" textures, ") != std::string::npos)
            ++totals;
    EXPECT_EQ(totals, 2);
    // The hair salon's flag (its reset button's) comes first and opens the salon afresh.
    state::one_h = 1;
    state::two_mk = 1;
    open("Loading_screen");
    game().wait(1.1f);
    EXPECT_EQ(state::one_h, 0);
    EXPECT_EQ(state::two_mk, 1);
    EXPECT_EQ(scene(), "hair_sallon");
}

}  // namespace
}  // namespace pelindra::testing
