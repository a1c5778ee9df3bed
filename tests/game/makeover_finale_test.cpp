#include <functional>
#include <string>
#include <vector>

#include "MakeOverFixture.h"
#include "engine/actions/Actions.h"

namespace pelindra::testing {
namespace {

class MakeOverFinale : public MakeOverFixture {
  protected:
    // Every blemish cleared by hand, as the tools would leave them.
    void cleanEverything() {
        for (const char* name : {"dust_1", "dust_2", "left_dark_circle", "right_dark_circle",
                                 "nose_dots", "dark_lips"})
            sprite(name).setOpacity(0);
        for (int i = 1; i <= MakeOver::kWhitePimples; ++i)
            sprite("white_pimples_" + std::to_string(i)).setOpacity(0);
        for (int i = 1; i <= MakeOver::kRedPimples; ++i)
            sprite("red_pimples_" + std::to_string(i)).setPosition(1000, 1000);
        for (int i = 1; i <= MakeOver::kLeftHairs; ++i)
            sprite("left_hairs_" + std::to_string(i)).setPosition(1000, 1000);
        for (int i = 1; i <= MakeOver::kRightHairs; ++i)
            sprite("right_hairs_" + std::to_string(i)).setPosition(1000, 1000);
        mo().kakdi_done = 100;
        mo().plastic_done = 100;
    }
    void openClean() {
        openScene("MakeOver");
        cleanEverything();
    }
};

TEST_F(MakeOverFinale, EveryConditionIsNeeded) {
    struct Spoil {
        const char* what;
        std::function<void()> undo;
    };
    const Spoil spoils[] = {
        {"a trace of thin dust", [] { sprite("dust_1").setOpacity(3); }},
        {"a trace of thick dust", [] { sprite("dust_2").setOpacity(1); }},
        {"one white pimple", [] { sprite("white_pimples_10").setOpacity(1); }},
        {"one red pimple", [] { sprite("red_pimples_9").setPosition(999, 1000); }},
        {"a dark circle", [] { sprite("right_dark_circle").setOpacity(5); }},
        {"a left hair", [] { sprite("left_hairs_7").setPosition(339, 719); }},
        {"a right hair", [] { sprite("right_hairs_1").setPosition(455, 1000); }},
        {"the blackheads", [] { sprite("nose_dots").setOpacity(1); }},
        {"no cucumbers", [] { mo().kakdi_done = 0; }},
        {"no film", [] { mo().plastic_done = 0; }},
        {"dark lips at 10", [] { sprite("dark_lips").setOpacity(10); }},
    };
    boot();
    for (const Spoil& s : spoils) {
        SCOPED_TRACE(s.what);
        openClean();
        s.undo();
        game().frames(3);
        EXPECT_FALSE(mo().everythingClean());
        EXPECT_TRUE(mo().isTouchEnabled());
    }
    EXPECT_FALSE(logged("Done all"));
    sprite("dark_lips").setOpacity(9);
    EXPECT_TRUE(mo().everythingClean());  // lips below 10 are clean enough
}

TEST_F(MakeOverFinale, ACleanFaceGetsTheStarBurstAndTwoSecondsLaterTheLoadingScreen) {
    open();
    cleanEverything();
    game().frames(1);
    EXPECT_TRUE(logged("Done all"));
    EXPECT_FALSE(mo().isTouchEnabled());

    // A finished scene ignores touches: no tool is picked, nothing is touched.
    pokeFace();
    game().tap(centre("nose_button"));
    EXPECT_EQ(mo().tool_state, 0);
    EXPECT_EQ(mo().last_touch, (engine::Vec2{0, 0}));

    game().frames(1);
    engine::Node* burst = findNamed(&mo(), "star_burst");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getPosition(), (engine::Vec2{384, 512}));
    EXPECT_EQ(burst->getLocalZOrder(), 4);
    EXPECT_EQ(burst->imageName(), "star.png");
    EXPECT_EQ(sprite("mask_layer").imageName(), "star.png");
    const std::vector<std::string> lines = engine::Log::getInstance().lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Done all"),
              1);  // the check ran once and stopped

    game().wait(1.8f);
    EXPECT_EQ(dump()["scene"], "MakeOver");
    game().wait(0.3f);
    EXPECT_EQ(dump()["scene"], "Loading_screen");
    EXPECT_EQ(state::two_mk, 1);
}

// The stroke that cleans the last blemish ends with the face: the tool in the child's hand goes
// back to its place and stops working, though the finger is still down and never lifts.
TEST_F(MakeOverFinale, TheToolThatFinishesTheFaceGoesBackAtOnce) {
    struct Case {
        const char* what;
        const char* button;
        const char* tool;
        std::function<void()> spoil;         // the one thing left for the stroke to clean
        engine::Vec2 from, to;               // the stroke: its end cleans it
        std::function<void()> then = [] {};  // with the tool in hand, before the stroke
    };
    const Case cases[] = {
        {"the iron roll on the last dark circle",
         "iroll_button",
         "iron_roll",
         [] { sprite("right_dark_circle").setOpacity(5); },
         {600, 700},
         {686, 554}},
        {"the pimple tool on the last red pimple",
         "pimple_button",
         "pimple_tool",
         [] { sprite("red_pimples_9").setPosition(362, 241); },
         {600, 700},
         {489, 198}},
        {"the plucker on the last hair",
         "plucker_button",
         "plucker",
         [] { sprite("left_hairs_7").setPosition(339, 719); },
         {600, 900},
         {484, 707}},
        {"the steamer while the dark lips fade",
         "steam_button",
         "steamer",
         [] { sprite("dark_lips").setOpacity(255); },
         {600, 700},
         {384, 600},
         [] { sprite("dark_lips").runAction(engine::FadeTo::create(0.1f, 0)); }},
    };
    boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openClean();
        c.spoil();
        pick(c.button);
        ASSERT_TRUE(node(c.tool).isVisible());
        c.then();
        engine::Log::getInstance().clear();
        game().down(c.from);
        game().glide(c.from, c.to, 10);
        game().wait(0.8f);  // the finger stays down
        ASSERT_TRUE(logged("Done all"));
        EXPECT_EQ(mo().tool_state, 0);
        EXPECT_FALSE(node(c.tool).isVisible());
        EXPECT_TRUE(item(c.button).isVisible()) << "its place on the shelf left empty";
        EXPECT_FALSE(node("steam_smoke").isVisible());
        EXPECT_FALSE(menu("tool_panel").isEnabled());
        game().up(c.to);
        game().wait(2.1f);
        EXPECT_EQ(dump()["scene"], "Loading_screen");
    }
}

TEST_F(MakeOverFinale, TheShowerThatFinishesTheFaceStopsSprayingAndGoesHome) {
    open();
    cleanEverything();
    sprite("dust_1").setOpacity(3);  // the first mask's water takes it
    bringIntoView("bottle_1_button");
    game().tap(centre("bottle_1_button"));
    ASSERT_EQ(mo().tool_state, 10);
    game().down({677, 100});
    game().move({500, 300});
    game().frames(1);
    game().move({501, 300});
    game().frames(1);
    ASSERT_TRUE(logged("Done all"));
    EXPECT_LT(node("shower_water_1").getPositionY(), -1000) << "still spraying";
    game().wait(1.1f);  // the finger stays down
    EXPECT_EQ(sprite("showers_1").getPosition(), (engine::Vec2{677, -250}));
    EXPECT_EQ(mo().mask_tool[0], 0);
}

// Once the face is done nothing more comes off the shelf: not after the mask's close button,
// not for a tool tapped in the finale's two seconds.
TEST_F(MakeOverFinale, AfterTheFaceIsDoneTheCloseButtonBringsNoToolBack) {
    open();
    cleanEverything();
    sprite("dust_1").setOpacity(3);
    bringIntoView("bottle_1_button");
    game().tap(centre("bottle_1_button"));
    game().drag({677, 100}, {500, 300}, 4);
    ASSERT_TRUE(logged("Done all"));
    engine::Log::getInstance().clear();

    game().tap(centre("close_item"));
    EXPECT_FALSE(menu("close_menu").isVisible());
    EXPECT_EQ(sprite("showers_1").getPositionY(), -250122) << "the utensils are put away";
    EXPECT_FALSE(menu("tool_panel").isEnabled());
    EXPECT_FALSE(item("next_item").isEnabled());
    for (const char* button : {"nose_button", "plucker_button", "bottle_3_button"}) {
        SCOPED_TRACE(button);
        game().tap(centre(button));
        EXPECT_EQ(mo().tool_state, 0);
        EXPECT_TRUE(item(button).isVisible());
    }
    EXPECT_FALSE(logged("YESSS"));
    game().wait(2);
    EXPECT_EQ(dump()["scene"], "Loading_screen");
}

}  // namespace
}  // namespace pelindra::testing
