#include <vector>

#include "MakeOverFixture.h"

namespace pelindra::testing {
namespace {

// Where each utensil waits in mask mode; a touch that begins there takes it.
constexpr engine::Vec2 kBrush{75, 40};
// The towel's sprite waits at y = -80, mostly meant to be below the screen, so it is gripped 180
// points above its centre.
constexpr engine::Vec2 kTowel{350, 100};
// Likewise gripped 350 points above the shower's centre at y = -250.
constexpr engine::Vec2 kShower{677, 100};

class MakeOverMasks : public MakeOverFixture {
  protected:
    // Leaves tool_state at ten times the mask number, 30 for the third bottle. The ASSERT leaves
    // this helper alone on failure; the calling test carries on.
    void chooseMask(int n) {
        const std::string button = "bottle_" + std::to_string(n) + "_button";
        bringIntoView(button);
        game().tap(centre(button));
        ASSERT_EQ(mo().tool_state, n * 10);
    }
    // Takes the utensil where it waits and makes `moves` moves, alternating between two points
    // a point apart so that every one is a real move.
    void work(engine::Vec2 from, engine::Vec2 over, int moves) {
        // The touch is left down at the end, so the caller can go on moving and must call release
        // before taking another utensil.
        game().down(from);
        for (int i = 0; i < moves; ++i) {
            game().move({over.x + static_cast<float>(i % 2), over.y});
            game().frames(1);
        }
    }
    // Lets go, and waits the second the utensil takes to glide back where it is taken.
    void release(engine::Vec2 p) {
        game().up(p);
        game().wait(1.1f);
    }
};

TEST_F(MakeOverMasks, ABottleBringsItsUtensilsAndHidesTheShelf) {
    open();
    chooseMask(3);
    EXPECT_EQ(sprite("bottles_3").getPosition(), (engine::Vec2{115, 95}));
    EXPECT_EQ(sprite("brushes_3").getPosition(), (engine::Vec2{75, 40}));
    EXPECT_EQ(sprite("towels_3").getPosition(), (engine::Vec2{350, -80}));
    EXPECT_EQ(sprite("showers_3").getPosition(), (engine::Vec2{677, -250}));
    // The coordinates in the tens of thousands put a set far off the screen without hiding its
    // sprites.
    EXPECT_EQ(sprite("bottles_1").getPositionY(), 95250);  // the other sets stay parked
    EXPECT_FALSE(node("tool_panel").isVisible());
    EXPECT_FALSE(item("pre_item").isVisible());
    EXPECT_FALSE(item("next_item").isVisible());
    EXPECT_TRUE(node("close_menu").isVisible());
    EXPECT_EQ(sprite("mask_layer").imageName(), "mask3_ipad.png");
}

TEST_F(MakeOverMasks, ABottleIsRefusedWhileAShelfIsTouched) {
    open();
    state::temp = 2;
    game().tap(centre("bottle_3_button"));
    EXPECT_EQ(mo().tool_state, 0);
    EXPECT_TRUE(node("tool_panel").isVisible());
    EXPECT_FALSE(node("close_menu").isVisible());
    state::temp = 1;
}

TEST_F(MakeOverMasks, ATouchBegunAwayFromTheUtensilsMovesNothing) {
    open();
    chooseMask(1);
    // The drag ends near the brush, yet what counts is where the touch began.
    game().drag({384, 600}, {100, 100}, 10);
    EXPECT_EQ(sprite("brushes_1").getPosition(), (engine::Vec2{75, 40}));
    EXPECT_EQ(sprite("towels_1").getPosition(), (engine::Vec2{350, -80}));
    EXPECT_EQ(sprite("showers_1").getPosition(), (engine::Vec2{677, -250}));
    EXPECT_EQ(opacity("mask_layer"), 0);
    EXPECT_EQ(opacity("dust_1"), 50);
}

TEST_F(MakeOverMasks, BrushingReachesFullIn85MovesAndShoweringBringsItBackToExactlyNothing) {
    open();
    chooseMask(3);
    // Each brush move adds 3 to the mask's opacity: 84 moves make 252, the next reaches 255, and
    // one more stays there.
    work(kBrush, {384, 500}, 84);
    EXPECT_EQ(opacity("mask_layer"), 252);
    EXPECT_EQ(sprite("brushes_3").getRotation(), 0);
    // A second press with no moves. It changes no opacity, and the brush is still in hand for the
    // move that follows.
    work({384, 500}, {385, 500}, 0);
    game().move({390, 500});
    game().frames(1);
    EXPECT_EQ(opacity("mask_layer"), 255);
    game().move({391, 500});
    game().frames(1);
    EXPECT_EQ(opacity("mask_layer"), 255);
    release({391, 500});  // the brush glides home, turning back
    EXPECT_EQ(sprite("brushes_3").getPosition(), (engine::Vec2{75, 40}));
    EXPECT_EQ(sprite("brushes_3").getRotation(), 90);

    // Each shower move takes 3 from the mask and the second dust, 1 from the white pimples, and
    // adds 1 to the drops. After 85 moves, 255 becomes 0, 0 and 170, and the drops stand at 85.
    work(kShower, {384, 300}, 85);
    EXPECT_EQ(opacity("mask_layer"), 0);
    EXPECT_EQ(opacity("dust_2"), 0);  // the third mask's shower washes the second dust with it
    EXPECT_EQ(opacity("white_pimples_1"), 170);
    EXPECT_EQ(opacity("water_drops_1"), 85);
    // Over a washed face the third mask's shower does nothing at all.
    game().move({300, 300});
    game().frames(1);
    EXPECT_EQ(opacity("mask_layer"), 0);
    EXPECT_EQ(opacity("water_drops_1"), 85);
    EXPECT_EQ(opacity("white_pimples_1"), 170);
    release({300, 300});
    EXPECT_EQ(node("shower_water_3").getPositionY(), -251220);
}

TEST_F(MakeOverMasks, TheShowerIsDeadOverTheUpperScreen) {
    open();
    chooseMask(1);
    // At y = 525 six moves do nothing, not even lift the shower. The same touch starts working one
    // point lower, at 524, where a single move takes the thin dust from 50 to 47.
    work(kShower, {384, 525}, 6);
    EXPECT_EQ(sprite("showers_1").getPosition(), (engine::Vec2{677, -250}));
    EXPECT_EQ(opacity("dust_1"), 50);
    EXPECT_EQ(opacity("water_drops_2"), 0);
    game().move({384, 524});
    game().frames(1);
    // The shower hangs 120 points below the finger, and its water starts 85 to the left and 275
    // above.
    EXPECT_EQ(sprite("showers_1").getPosition(), (engine::Vec2{384, 404}));
    EXPECT_EQ(node("shower_water_1").getPosition(), (engine::Vec2{299, 799}));
    EXPECT_EQ(opacity("dust_1"), 47);
    EXPECT_EQ(opacity("water_drops_2"), 1);
}

TEST_F(MakeOverMasks, TheFirstMasksShowerWashesTheThinDustAwayAndItNeverComesBack) {
    boot();
    // No mask, a thin one at 15 and a full one at 255, since the dust must wash away whatever lies
    // on the face.
    for (const int brushMoves : {0, 5, 85}) {
        SCOPED_TRACE(::testing::Message() << brushMoves << " brush moves first");
        ASSERT_TRUE(game().openScene("MakeOver"));
        game().frames(2);
        chooseMask(1);
        if (brushMoves > 0) {
            work(kBrush, {384, 500}, brushMoves);
            release({384, 500});
        }
        game().down(kShower);
        int previous = opacity("dust_1");
        for (int i = 0; i < 40; ++i) {
            game().move({384.0f + static_cast<float>(i % 2), 300});
            game().frames(1);
            // Opacity is a byte, and 50 is not a multiple of 3: taking 3 from the last 2 without a
            // floor would wrap round to a bright value. Comparing with the previous move catches
            // such a jump.
            EXPECT_LE(opacity("dust_1"), previous) << "move " << i;
            previous = opacity("dust_1");
        }
        EXPECT_EQ(opacity("dust_1"), 0);
        release({384, 300});
    }
}

TEST_F(MakeOverMasks, TheSecondMasksShowerClearsTheWhitePimplesOnlyWhileItWashesAMask) {
    open();
    chooseMask(2);
    // With this mask the thick dust loses 1 a move, from 255 to 252, while the pimples keep their
    // full 255.
    work(kShower, {384, 300}, 3);  // no mask on: only the water rises and the dust thins
    release({384, 300});
    EXPECT_EQ(opacity("white_pimples_4"), 255);
    EXPECT_EQ(opacity("dust_2"), 252);
    work(kBrush, {384, 500}, 1);
    release({384, 500});
    ASSERT_EQ(opacity("mask_layer"), 3);
    // One move over the faintest mask, at 3, is enough to clear all the white pimples at once.
    work(kShower, {384, 300}, 1);
    for (int i = 1; i <= MakeOver::kWhitePimples; ++i)
        EXPECT_EQ(opacity("white_pimples_" + std::to_string(i)), 0) << i;
    EXPECT_EQ(opacity("mask_layer"), 0);
    EXPECT_EQ(opacity("dust_2"), 251);
}

TEST_F(MakeOverMasks, TheTowelDriesDropsWithoutEverMakingThemBrightAgain) {
    // A towel move takes 30 and stops at 0. The pairs sit on both sides of that step: 31 leaves 1,
    // while 20 would wrap to 246 without the floor.
    const std::pair<int, int> cases[] = {{100, 70}, {31, 1}, {20, 0}, {15, 0}, {0, 0}};
    open();
    chooseMask(1);
    game().down(kTowel);
    float wobble = 0;
    for (const auto& [before, after] : cases) {
        sprite("water_drops_1").setOpacity(static_cast<std::uint8_t>(before));
        // Switches between 0 and 1 so that each move differs from the last and the towel really
        // travels.
        wobble = 1 - wobble;
        game().move({219 + wobble, 415});
        game().frames(1);
        EXPECT_EQ(opacity("water_drops_1"), after) << "from " << before;
    }
    release({219, 415});
    EXPECT_EQ(sprite("towels_1").getPosition(), (engine::Vec2{350, -80}));
}

TEST_F(MakeOverMasks, ClosingKeepsTheMaskOnUntilAnotherBottleIsChosen) {
    open();
    chooseMask(3);
    work(kBrush, {384, 500}, 10);
    release({384, 500});
    ASSERT_EQ(opacity("mask_layer"), 30);
    game().tap(centre("close_item"));
    EXPECT_EQ(mo().tool_state, 0);
    EXPECT_EQ(opacity("mask_layer"), 30);
    EXPECT_TRUE(node("tool_panel").isVisible());
    EXPECT_FALSE(node("close_menu").isVisible());
    // The brush goes back to its parking place off the screen, already turned to its resting 90
    // degrees.
    EXPECT_EQ(sprite("brushes_3").getPositionY(), 40250);
    EXPECT_EQ(sprite("brushes_3").getRotation(), 90);

    // At page 1 both paging buttons are back; "pre" hides when pressed, the shelf stays.
    EXPECT_TRUE(item("pre_item").isVisible());
    EXPECT_TRUE(item("next_item").isVisible());
    game().tap(centre("pre_item"));
    game().frames(40);
    EXPECT_FALSE(item("pre_item").isVisible());
    EXPECT_EQ(node("tool_panel").getPositionX(), 1700);
    EXPECT_EQ(mo().panel_page, 1);

    // Choosing another bottle is what takes the old mask off: the layer changes picture and starts
    // again from 0.
    chooseMask(2);
    EXPECT_EQ(opacity("mask_layer"), 0);
    EXPECT_EQ(sprite("mask_layer").imageName(), "mask2_ipad.png");
}

}  // namespace
}  // namespace pelindra::testing
