#include "GameFixture.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/services/UserDefault.h"
#include "frame/GameState.h"

namespace pelindra::testing {
namespace {

// The section selection's corner menu: settings at (69, 839), home unfolds to y 739 and
// sound to y 539.
constexpr engine::Vec2 kSettings{69, 839};

class SceneFrameTest : public GameFixture {
  protected:
    void openSectionSelection() {
        boot();
        ASSERT_TRUE(game().openScene("Level_selection"));
        game().frames(2);
        ASSERT_EQ(dump()["scene"], "Level_selection");
    }
    // The position of the menu holding the item with this image.
    engine::Vec2 menuAt(const std::string& image) {
        const auto d = dump();
        for (const auto& node : d["nodes"]["children"][0]["children"]) {
            if (node["type"] != "Menu" || node["children"].empty()) continue;
            if (node["children"][0]["image"] == image)
                return {node["pos"][0].get<float>(), node["pos"][1].get<float>()};
        }
        ADD_FAILURE() << "no menu showing " << image;
        return {};
    }
};

TEST_F(SceneFrameTest, SettingsUnfoldsThenFoldsOverAThirdOfASecond) {
    openSectionSelection();
    game().tap(kSettings);  // fires on the release; 3 more frames run after it
    game().frames(15);
    EXPECT_EQ(menuAt("home.png"), (engine::Vec2{69, 739}));
    EXPECT_EQ(menuAt("soundon.png"), (engine::Vec2{69, 539}));
    game().tap(kSettings);
    game().frames(15);
    EXPECT_EQ(menuAt("home.png"), kSettings);
    EXPECT_EQ(menuAt("soundon.png"), kSettings);
}

TEST_F(SceneFrameTest, ATapDuringTheSlideTurnsTheButtonsBackFromWhereTheyAre) {
    openSectionSelection();
    game().down(kSettings);
    game().frames(1);
    game().up(kSettings);  // the slide starts with the release
    game().frames(9);      // about half-way
    const engine::Vec2 midway = menuAt("home.png");
    EXPECT_LT(midway.y, 839);
    EXPECT_GT(midway.y, 739);
    game().down(kSettings);
    game().up(kSettings);
    game().frames(1);
    const engine::Vec2 turned = menuAt("home.png");
    EXPECT_GT(turned.y, midway.y);  // already heading home from where it was
    game().frames(18);
    EXPECT_EQ(menuAt("home.png"), kSettings);
}

TEST_F(SceneFrameTest, SoundOffCarriesIntoTheNextScene) {
    openSectionSelection();
    game().tap(kSettings);
    game().frames(20);
    game().tap({69, 539});  // the unfolded sound button
    EXPECT_EQ(state::Sound_int, 0);
    EXPECT_EQ(dump()["audio"]["music_volume"], 0.0);
    EXPECT_EQ(menuAt("soundoff.png"), (engine::Vec2{69, 539}));
    ASSERT_TRUE(game().openScene("Level_selection"));
    game().frames(2);
    EXPECT_EQ(menuAt("soundoff.png"), kSettings);
}

TEST_F(SceneFrameTest, BackKeyAndHomeRoutes) {
    struct Case {
        const char* from;
        const char* to;
        bool testedOk;
    };
    const Case cases[] = {
        {"Level_selection", "HelloWorld", true},
        {"Loading_screen", "Level_selection", true},
        {"HelloWorld", "HelloWorld", false},
        {"SplashActivity", "SplashActivity", false},
    };
    for (const Case& c : cases) {
        boot();
        ASSERT_TRUE(game().openScene(c.from));
        game().frames(2);
        engine::Log::getInstance().clear();
        game().back();
        game().frames(2);
        EXPECT_EQ(dump()["scene"], c.to) << c.from;
        EXPECT_EQ(logged("Tested OK"), c.testedOk) << c.from;
        if (!c.testedOk) {
            EXPECT_TRUE(logged("Open Web View......")) << c.from;
            EXPECT_TRUE(logged("Back Key Click")) << c.from;
            EXPECT_EQ(dump()["host_calls"].back()["method"], "getInstance") << c.from;
        }
        game_.reset();
    }
}

TEST_F(SceneFrameTest, ViewScaleSqueezesAboutTheBottomAndAnEqualScaleWritesNothing) {
    openSectionSelection();
    ASSERT_TRUE(game().hostCallback("ScaleMyView", " 92"));
    game().frames(30);
    auto d = dump();
    EXPECT_FLOAT_EQ(d["view"]["scale"][1].get<float>(), 0.92f);
    EXPECT_EQ(d["view"]["anchor"], (nlohmann::json::array({0.5, 0.0})));
    EXPECT_FLOAT_EQ(d["store"]["Scale_Ratio"].get<float>(), 0.92f);
    EXPECT_TRUE(logged("92 View Scale"));

    // The same request again: the scale is already 0.92, so nothing is written.
    engine::UserDefault::getInstance()->setFloatForKey("Scale_Ratio", 0.5f);
    engine::Log::getInstance().clear();
    game().hostCallback("ScaleMyView", "92");
    game().frames(2);
    EXPECT_FLOAT_EQ(dump()["store"]["Scale_Ratio"].get<float>(), 0.5f);
    EXPECT_FALSE(logged("Scale : 0.500000"));

    // A new scene starts at full size.
    game().back();
    game().frames(2);
    EXPECT_EQ(dump()["view"]["scale"], (nlohmann::json::array({1.0, 1.0})));
}

// A text without a number, or a number that is no share of the screen, leaves the scene as it
// is: before, "abc" or 0 gave a vertical scale of 0 and left nothing to tap.
TEST_F(SceneFrameTest, ViewScaleTextsWithoutAPercentageFromOneToAHundredAreIgnored) {
    openSectionSelection();
    game().hostCallback("ScaleMyView", "92");
    game().frames(31);
    ASSERT_FLOAT_EQ(dump()["view"]["scale"][1].get<float>(), 0.92f);
    struct Case {
        const char* text;
        const char* logLine;
    };
    const Case bad[] = {
        {"abc", "View scale ignored: the text holds no number"},
        {"", "View scale ignored: the text holds no number"},  // a null text arrives as ""
        {"   ", "View scale ignored: the text holds no number"},
        {"-", "View scale ignored: the text holds no number"},
        {"0", "View scale ignored: 0 is not a percentage from 1 to 100"},
        {"101", "View scale ignored: 101 is not a percentage from 1 to 100"},
        {"-5", "View scale ignored: -5 is not a percentage from 1 to 100"},
        {"99999999999", "View scale ignored: 2147483647 is not a percentage from 1 to 100"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE('"' + std::string(c.text) + '"');
        engine::Log::getInstance().clear();
        game().hostCallback("ScaleMyView", c.text);
        game().frames(31);
        const auto d = dump();
        EXPECT_FLOAT_EQ(d["view"]["scale"][1].get<float>(), 0.92f);
        EXPECT_FLOAT_EQ(d["store"]["Scale_Ratio"].get<float>(), 0.92f);
        EXPECT_FLOAT_EQ(state::ScalePixels, 91);
        EXPECT_TRUE(logged(c.logLine));
        // The scaling step never ran.
        for (const std::string& line : engine::Log::getInstance().lines()) {
            EXPECT_EQ(line.find("Scale :"), std::string::npos) << line;
            EXPECT_EQ(line.find("View Scale"), std::string::npos) << line;
        }
    }
    // Both ends of the range still count.
    const std::pair<const char*, float> good[] = {{"1", 0.01f}, {"100", 1.0f}, {" 92abc", 0.92f}};
    for (const auto& [text, scale] : good) {
        SCOPED_TRACE(text);
        game().hostCallback("ScaleMyView", text);
        game().frames(31);
        EXPECT_FLOAT_EQ(dump()["view"]["scale"][1].get<float>(), scale);
    }
}

TEST_F(SceneFrameTest, ViewScaleWithTheBannerAtTheBottomKeepsTheTopEdge) {
    openSectionSelection();
    engine::UserDefault::getInstance()->setBoolForKey("Ad_Gravity_Bottom", true);
    game().hostCallback("ScaleMyView", "80");
    game().frames(31);
    const auto d = dump();
    EXPECT_FLOAT_EQ(d["view"]["scale"][1].get<float>(), 0.80f);
    EXPECT_EQ(d["view"]["anchor"], (nlohmann::json::array({0.5, 1.0})));
    // The scene's top edge stays at the top of the window.
    const auto& world = d["nodes"]["world"];
    EXPECT_NEAR(world[1].get<float>() + world[3].get<float>(), 1024, 0.01);
}

}  // namespace
}  // namespace pelindra::testing
