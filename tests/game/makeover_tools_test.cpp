#include "MakeOverFixture.h"

namespace pelindra::testing {
namespace {

// One row per tool: the button to tap, the sprite that must then show, and the tool_state that the
// pick must set. The first row reads: nose_button shows blackhead_remover and gives 100.
struct PlainTool {
    const char* button;
    const char* tool;  // the sprite under the finger
    int state;
};
// These tools are used up by one touch: a single drag after the pick brings tool_state back to 0.
// The plate is not among them, because its state 700 survives the first touch and ends with the
// second.
const PlainTool kPlainTools[] = {
    {"nose_button", "blackhead_remover", 100}, {"plucker_button", "plucker", 200},
    {"steam_button", "steamer", 400},          {"pimple_button", "pimple_tool", 500},
    {"iroll_button", "iron_roll", 600},        {"dark_mask_button", "dark_lips_remover", 6000},
};

class MakeOverTools : public MakeOverFixture {
  protected:
    // The tool is back on the shelf and the shelf takes a tap again.
    static void expectBackOnShelf(const PlainTool& t) {
        EXPECT_EQ(mo().tool_state, 0);
        EXPECT_TRUE(item(t.button).isVisible());
        EXPECT_FALSE(node(t.tool).isVisible());
        EXPECT_TRUE(menu("tool_panel").isEnabled());
    }
};

// A plain tap on a tool button takes the tool, whatever the touch before it was; a finger that
// moved on its way to the button is judged by where it last moved, above the shelf's edge or
// not.
TEST_F(MakeOverTools, AToolButtonTakesAPlainTapAndJudgesAMovedFingerByItsLastMove) {
    // The text in what is both the trace and the key that selects the gesture further down, so the
    // strings must match to the letter. A text that matches neither drag ends in the plain tap.
    struct Case {
        const char* what;
        bool takes;
    };
    boot();
    // The plate has no sprite of its own to name here, so its button stands in that field; this
    // test reads just button and state.
    const PlainTool plate{"plate_button", "plate_button", 700};
    std::vector<PlainTool> buttons(std::begin(kPlainTools), std::end(kPlainTools));
    buttons.push_back(plate);
    for (const PlainTool& b : buttons) {
        for (const Case c :
             {Case{"a tap on a fresh scene", true}, Case{"a tap after a poke on the face", true},
              Case{"a tap after a touch that ended low", true},
              Case{"a drag on the button ending above the edge", true},
              Case{"a drag about the button ending on it", false}}) {
            SCOPED_TRACE(std::string(b.button) + ", " + c.what);
            ASSERT_TRUE(game().openScene("MakeOver"));
            game().frames(2);
            bringIntoView(b.button);
            const engine::Vec2 at = centre(b.button);
            // The gestures below rest on this height. With the centre at y 100 or lower, a drag
            // ending at y 110 ends above the button, and one that returns to the centre ends low.
            ASSERT_LE(at.y, 100);
            const std::string what = c.what;
            if (what == "a tap after a poke on the face") pokeFace();
            // Leaves the previous touch's last position at y 60, as low as that of a refused drag.
            // The tap that follows must still take the tool, so an old touch may not be held
            // against it.
            if (what == "a tap after a touch that ended low") game().drag({384, 600}, {384, 60});
            if (what == "a drag on the button ending above the edge") {
                // The finger goes down low at y 60, but its last move is at y 110, so this drag
                // takes the tool.
                game().down({at.x, 60});
                game().move({at.x, 110});
                game().frames(1);
                game().up({at.x, 110});
                game().frames(3);
            } else if (what == "a drag about the button ending on it") {
                // The finger strays 30 points up and comes back to the button's own height. The
                // frame after each move lets the scene see both, and the low last move is what
                // gets this touch refused.
                game().down(at);
                game().move({at.x, at.y + 30});
                game().frames(1);
                game().move({at.x + 1, at.y});
                game().frames(1);
                game().up({at.x + 1, at.y});
                game().frames(3);
            } else {
                game().tap(at);
            }
            // Each case starts from a fresh scene, so a refused press must leave 0 here. Only the
            // plate, state 700, also moves kakdi_phase to 1.
            EXPECT_EQ(mo().tool_state, c.takes ? b.state : 0);
            EXPECT_EQ(mo().kakdi_phase, c.takes && b.state == 700 ? 1 : 0);
        }
    }
}

// A real finger wobbles a point or two between down and up: still a tap on the tool.
TEST_F(MakeOverTools, ATapThatWobblesOnAToolButtonStillTakesTheTool) {
    open();
    pokeFace();
    bringIntoView("plucker_button");
    const engine::Vec2 at = centre("plucker_button");
    game().down(at);
    game().frames(1);
    // The finger strays at most 2 points and ends at the button's height. A drag that strays 30
    // points and ends nearly in the same place takes no tool, so the end point alone can't decide.
    game().move({at.x + 1, at.y + 1});
    game().frames(1);
    game().move({at.x - 2, at.y});
    game().frames(1);
    game().up({at.x - 2, at.y});
    game().frames(3);
    EXPECT_EQ(mo().tool_state, 200);
    EXPECT_TRUE(node("plucker").isVisible());
}

TEST_F(MakeOverTools, TheReleaseThatPicksAToolLeavesItForTheNextTouch) {
    boot();
    for (const PlainTool& t : kPlainTools) {
        SCOPED_TRACE(t.button);
        openScene("MakeOver");
        pick(t.button);
        EXPECT_EQ(mo().tool_state, t.state);
        EXPECT_FALSE(item(t.button).isVisible());
        EXPECT_FALSE(dynamic_cast<engine::Menu&>(node("tool_panel")).isEnabled());
        EXPECT_TRUE(node(t.tool).isVisible());

        // The next touch carries it (well away from the nose, so the remover ends at once).
        game().drag({600, 900}, {650, 950}, 5);
        expectBackOnShelf(t);
    }
}

// A double tap on a tool is a tap that takes it and a short touch that uses it: the second
// release puts it back on the shelf, as the touch after any tool button's does in every
// activity, and the next single tap takes it again.
TEST_F(MakeOverTools, ADoubleTapTakesAToolAndPutsItBack) {
    boot();
    for (const PlainTool& t : kPlainTools) {
        SCOPED_TRACE(t.button);
        openScene("MakeOver");
        bringIntoView(t.button);
        const engine::Vec2 at = centre(t.button);
        for (int taps = 0; taps < 2; ++taps) {
            game().down(at);
            game().frames(2);
            game().up(at);
            game().frames(2);
        }
        expectBackOnShelf(t);

        game().tap(at);
        EXPECT_EQ(mo().tool_state, t.state);
        EXPECT_TRUE(node(t.tool).isVisible());
    }
}

// A tool's picture is larger than the probe that does the work. Each target is first covered by
// the picture alone and must stay where it is, then met by the probe. A removed piece is parked at
// (1000, 1000) instead of being hidden, so positions tell the outcome.
TEST_F(MakeOverTools, OnlyTheProbeRemovesAndWhatItRemovesStaysRemoved) {
    struct Case {
        const char* button;
        const char* target;
        const char* neighbour;  // close by, never under the probe
        engine::Vec2 toolOnly;  // the tool's picture covers the target, its probe does not
        engine::Vec2 onProbe;   // the probe sits on the target
    };
    const Case cases[] = {
        {"pimple_button", "red_pimples_1", "red_pimples_2", {300, 720}, {377, 713}},
        {"plucker_button", "left_hairs_1", "left_hairs_2", {206, 743}, {351, 731}},
    };
    boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(game().openScene("MakeOver"));
        game().frames(2);
        pick(c.button);
        const engine::Vec2 start = sprite(c.target).getPosition();
        game().down(c.toolOnly);
        game().move(c.toolOnly);
        game().frames(1);
        EXPECT_EQ(sprite(c.target).getPosition(), start);
        game().move(c.onProbe);
        game().frames(1);
        EXPECT_EQ(sprite(c.target).getPosition(), (engine::Vec2{1000, 1000}));
        // The neighbour's own place is not recorded, so only x is checked: 1000 is the mark of a
        // removed piece.
        EXPECT_NE(sprite(c.neighbour).getPositionX(), 1000);
        // The tool is carried off before the finger lifts, which shows that the piece comes back
        // neither when the probe leaves it nor when the tool is put away.
        game().move({600, 950});
        game().frames(1);
        game().up({600, 950});
        game().frames(2);
        EXPECT_EQ(sprite(c.target).getPosition(), (engine::Vec2{1000, 1000}));
    }
}

// A move with the probe on the circle takes 5 off its opacity, but a result of 5 or less becomes
// 0. So 11 gives 6, while 10 gives 0 and not 5, and 3 gives 0 instead of wrapping round below
// zero.
TEST_F(MakeOverTools, TheIronRollFadesADarkCircleInStepsOfFiveAndSnapsTheLastStep) {
    open();
    pick("iroll_button");
    const engine::Vec2 onLeftCircle{373, 554};  // the probe rides 140 left of the finger
    game().down(onLeftCircle);
    // Off the face first, past the touch slop, so that every wobble after it is a move.
    game().move({700, 950});
    game().frames(1);
    ASSERT_EQ(opacity("left_dark_circle"), 255);
    const std::pair<int, int> steps[] = {{255, 250}, {16, 11}, {12, 7}, {11, 6}, {10, 0}, {3, 0}};
    float wobble = 0;
    for (const auto& [before, after] : steps) {
        // Setting the opacity by hand makes the rows independent of each other and spares the
        // rubbing from 250 down to 16.
        sprite("left_dark_circle").setOpacity(static_cast<std::uint8_t>(before));
        // Flips between 1 and 0, so the finger's x goes 374, 373, 374 and so on: each step is a
        // real move of one point that stays over the circle.
        wobble = 1 - wobble;
        game().move({onLeftCircle.x + wobble, onLeftCircle.y});
        game().frames(1);
        EXPECT_EQ(opacity("left_dark_circle"), after) << "from " << before;
    }
    EXPECT_EQ(opacity("right_dark_circle"), 255);
    game().up(onLeftCircle);
    game().frames(1);
    EXPECT_EQ(mo().tool_state, 0);
}

// A drop away from the nose just puts the tool back. A drop on it starts a clock, and the dots
// vanish in one go when the clock ends, not bit by bit.
TEST_F(MakeOverTools, TheBlackheadRemoverWorksOnlyWhenDroppedOnTheNose) {
    open();
    pick("nose_button");
    game().drag({600, 900}, {650, 950}, 3);  // released away from the nose
    EXPECT_EQ(opacity("nose_dots"), 255);
    EXPECT_EQ(mo().tool_state, 0);
    EXPECT_TRUE(item("nose_button").isVisible());

    game().tap(centre("nose_button"));  // the last touch ended on the face
    ASSERT_EQ(mo().tool_state, 100);
    game().drag({300, 300}, {390, 445}, 5);
    // The finger lifts at (390, 445) and the remover snaps to (384, 440), so a drop near the spot
    // is enough.
    EXPECT_EQ(sprite("blackhead_remover").getPosition(), (engine::Vec2{384, 440}));
    EXPECT_FALSE(mo().isTouchEnabled());
    EXPECT_TRUE(node("nose_clock").isVisible());
    EXPECT_TRUE(node("nose_clock_hand").isVisible());
    // The two waits bracket the end of the clock: it is still running 2.5 seconds after the drop
    // and has ended by 3.2.
    game().wait(2.5f);
    EXPECT_EQ(opacity("nose_dots"), 255);  // the clock is still running
    game().wait(0.7f);
    EXPECT_EQ(opacity("nose_dots"), 0);
    EXPECT_TRUE(mo().isTouchEnabled());
    EXPECT_EQ(mo().tool_state, 0);
    EXPECT_FALSE(node("nose_clock").isVisible());
    EXPECT_FALSE(node("blackhead_remover").isVisible());
    EXPECT_EQ(sprite("blackhead_remover").getPosition(), (engine::Vec2{15000, 150000}));
    EXPECT_TRUE(item("nose_button").isVisible());
}

// The path of kakdi_phase is 1 when the plate is taken, 2 after the first slice, 10 after the
// second while the clock runs, and 0 again at the end. The tool stays in hand through the first
// touch, so tool_state is 700 until the second slice is placed.
TEST_F(MakeOverTools, CucumberSlicesGoOnTheEyesOneTouchEachThenTheClockRunsWithTouchOff) {
    open();
    pick("plate_button");
    EXPECT_EQ(mo().kakdi_phase, 1);  // still, after the release of the tap
    EXPECT_EQ(mo().tool_state, 700);
    EXPECT_EQ(item("plate_button").imageName(), "plate2_ipad.png");

    game().drag({600, 300}, {650, 250}, 4);
    EXPECT_EQ(mo().kakdi_phase, 2);
    // The phase changes with the release, but the slice needs time to reach its eye, so its
    // position is read 35 frames later.
    game().frames(35);
    EXPECT_EQ(sprite("kakdi_1").getPosition(), (engine::Vec2{230, 592}));
    for (const char* blocked :
         {"bottle_1_button", "iroll_button", "blower_button", "dark_mask_button"})
        EXPECT_FALSE(item(blocked).isEnabled()) << blocked;
    EXPECT_EQ(mo().tool_state, 700);

    game().drag({200, 300}, {150, 250}, 4);
    EXPECT_EQ(mo().kakdi_phase, 10);
    // The hand is already empty while the clock runs. From here on it is kakdi_phase, not
    // tool_state, that tells that the step is under way.
    EXPECT_EQ(mo().tool_state, 0);
    EXPECT_FALSE(mo().isTouchEnabled());
    game().frames(35);
    EXPECT_EQ(sprite("kakdi_2").getPosition(), (engine::Vec2{540, 592}));
    EXPECT_TRUE(node("kakdi_clock").isVisible());
    EXPECT_EQ(mo().kakdi_done, 0);
    game().wait(3.1f);
    EXPECT_EQ(mo().kakdi_done, 100);
    EXPECT_EQ(mo().kakdi_phase, 0);
    EXPECT_TRUE(mo().isTouchEnabled());
    EXPECT_FALSE(node("kakdi_clock").isVisible());
    EXPECT_EQ(item("plate_button").imageName(), "plate1_ipad.png");
    // The slice is taken away by its y alone; its x stays at 230.
    EXPECT_EQ(sprite("kakdi_1").getPosition(), (engine::Vec2{230, 59215}));
    for (const char* blocked :
         {"bottle_1_button", "iroll_button", "blower_button", "dark_mask_button"})
        EXPECT_TRUE(item(blocked).isEnabled()) << blocked;
    EXPECT_TRUE(dynamic_cast<engine::Menu&>(node("tool_panel")).isEnabled());
}

TEST_F(MakeOverTools, ThePlasticFilmIsRefusedWhileAShelfMovesOrACucumberStepIsUnderWay) {
    struct Case {
        int temp;
        int kakdiPhase;
    };
    boot();
    for (const Case c : {Case{2, 0}, Case{0, 0}, Case{1, 1}, Case{1, 2}, Case{1, 10}}) {
        SCOPED_TRACE(::testing::Message() << "temp " << c.temp << ", phase " << c.kakdiPhase);
        ASSERT_TRUE(game().openScene("MakeOver"));
        game().frames(2);
        state::temp = c.temp;
        mo().kakdi_phase = c.kakdiPhase;
        mo().plastic_blower_method(nullptr);
        game().wait(4);
        EXPECT_EQ(mo().plastic_done, 0);
        EXPECT_FALSE(node("plastic_film").isVisible());
        EXPECT_FALSE(node("film_blower").isVisible());
        EXPECT_TRUE(mo().isTouchEnabled());
    }
    state::temp = 1;
}

TEST_F(MakeOverTools, ThePlasticFilmShowsForTheBlowersLoopWithTouchOff) {
    open();
    bringIntoView("blower_button");
    game().tap(centre("blower_button"));  // no guard on the last touch for the film
    EXPECT_TRUE(node("plastic_film").isVisible());
    EXPECT_TRUE(node("film_blower").isVisible());
    EXPECT_FALSE(item("blower_button").isVisible());
    EXPECT_FALSE(mo().isTouchEnabled());
    game().wait(1.5f);  // on the way down the right side of the face
    // On this leg only the height changes, so x can be compared exactly while y gets just an upper
    // bound.
    EXPECT_EQ(sprite("film_blower").getPositionX(), 490);
    EXPECT_LT(sprite("film_blower").getPositionY(), 784);
    EXPECT_TRUE(node("plastic_film").isVisible());
    game().wait(2.1f);
    EXPECT_EQ(mo().plastic_done, 100);
    EXPECT_FALSE(node("plastic_film").isVisible());
    EXPECT_FALSE(node("film_blower").isVisible());
    EXPECT_TRUE(item("blower_button").isVisible());
    EXPECT_TRUE(mo().isTouchEnabled());
}

// The release hides the remover at once, while the dark lips fade on after it. That is why opacity
// is read twice: still above 0 right after the drag, and 0 for both layers 40 frames later.
TEST_F(MakeOverTools, TheDarkLipsRemoverRubsItsMaskOnAndTheReleaseFadesTheDarkLips) {
    open();
    pick("dark_mask_button");
    game().drag({300, 380}, {460, 360}, 20);
    EXPECT_GT(opacity("dark_lips"), 0);  // fading over half a second
    EXPECT_FALSE(node("dark_lips_remover").isVisible());
    game().frames(40);
    EXPECT_EQ(opacity("dark_lips"), 0);
    EXPECT_EQ(opacity("dark_lips_mask"), 0);
    EXPECT_EQ(mo().tool_state, 0);
}

// Each move over the lips adds 1 to the mask, and a move elsewhere adds nothing. Once the mask
// stands at 230, the next move over the lips fills it to 255 instead of giving 231.
TEST_F(MakeOverTools, RubbingRaisesTheLipMaskOnePerOverlappingMove) {
    open();
    pick("dark_mask_button");
    game().down({381, 369});
    // Off the lips first, past the touch slop, so that every wobble after it is a move.
    game().move({700, 950});
    game().frames(1);
    ASSERT_EQ(opacity("dark_lips_mask"), 0);
    for (int i = 0; i < 12; ++i) {
        // The x alternates between 381 and 382, so all twelve rounds are real moves and the mask
        // ends at exactly 12.
        game().move({381.0f + static_cast<float>(i % 2), 369});
        game().frames(1);
    }
    EXPECT_EQ(opacity("dark_lips_mask"), 12);
    game().move({700, 950});  // off the lips
    game().frames(1);
    EXPECT_EQ(opacity("dark_lips_mask"), 12);
    // Set just below the jump by hand: the next move gives 230, which still stands as it is, and
    // only the one after it gives 255.
    sprite("dark_lips_mask").setOpacity(229);
    game().move({381, 369});
    game().frames(1);
    EXPECT_EQ(opacity("dark_lips_mask"), 230);
    game().move({382, 369});
    game().frames(1);
    EXPECT_EQ(opacity("dark_lips_mask"), 255);
}

}  // namespace
}  // namespace pelindra::testing
