/*
 * Checks when the makeover scene counts as finished and what follows. The fixture puts the whole
 * face into its finished state directly, without playing the tools; one test then spoils a single
 * condition at a time, and the other lets the scene notice, show the star burst and move on to the
 * loading screen. The scene does its check as frames run, so a frame must pass between cleaning
 * and looking for the result.
 */
#include <functional>
#include <string>
#include <vector>

#include "MakeOverFixture.h"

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
        // Red pimples and hairs count as gone by where they are, not by opacity: (1000, 1000) is
        // the place for removed ones.
        for (int i = 1; i <= MakeOver::kRedPimples; ++i)
            sprite("red_pimples_" + std::to_string(i)).setPosition(1000, 1000);
        for (int i = 1; i <= MakeOver::kLeftHairs; ++i)
            sprite("left_hairs_" + std::to_string(i)).setPosition(1000, 1000);
        for (int i = 1; i <= MakeOver::kRightHairs; ++i)
            sprite("right_hairs_" + std::to_string(i)).setPosition(1000, 1000);
        // The cucumbers and the film leave no blemish to hide, so their counters stand for them;
        // at 0 the face is not finished.
        mo().kakdi_done = 100;
        mo().plastic_done = 100;
    }
};

TEST_F(MakeOverFinale, EveryConditionIsNeeded) {
    // The functions look their sprite up when called, so the table can be built before any scene
    // is open. They must run after cleanEverything, which would wipe out the spoiled value.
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
        // A fresh scene for each row, so that nothing spoiled in one round carries into the next.
        ASSERT_TRUE(game().openScene("MakeOver"));
        game().frames(2);
        cleanEverything();
        s.undo();
        game().frames(3);
        EXPECT_FALSE(mo().everythingClean());
        EXPECT_TRUE(mo().isTouchEnabled());
    }
    EXPECT_FALSE(logged("Done all"));
    // The scene is still the one from the last row, spoiled by lips at 10 alone. No frame runs
    // after this change, so the condition is asked for directly.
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

    // The burst is looked for one frame after the check has succeeded.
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

    // 1.8 seconds falls short of the two-second delay and the further 0.3 passes it, which
    // brackets the change of scene from both sides.
    game().wait(1.8f);
    EXPECT_EQ(dump()["scene"], "MakeOver");
    game().wait(0.3f);
    EXPECT_EQ(dump()["scene"], "Loading_screen");
    EXPECT_EQ(two_mk, 1);
}

}  // namespace
}  // namespace pelindra::testing
