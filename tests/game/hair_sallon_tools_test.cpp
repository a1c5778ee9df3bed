#include "HairSalonFixture.h"

namespace pelindra::testing {
namespace {

using HairSalonTools = HairSalonFixture;

struct ShelfTool {
    const char* button;
    int hair_sallon::*held;
    const char* sprite;  // what follows the finger
    bool positionGuard;
};
const ShelfTool kTools[] = {
    {"comb_button", &hair_sallon::comb_held, "comb_tool", true},
    {"dryer_button", &hair_sallon::dryer_held, "dryer", true},
    {"scissors_button", &hair_sallon::scissors_held, "scissors", true},
    {"straightener_button", &hair_sallon::straightener_held, "straightener", true},
    {"curler_button", &hair_sallon::curler_held, "curler", true},
    {"big_roller_button", &hair_sallon::big_roller_held, "big_roller", true},
    {"small_roller_button", &hair_sallon::small_roller_held, "small_roller", true},
    {"double_braid_button", &hair_sallon::double_braid_held, "double_braid_tool", false},
    {"single_braid_button", &hair_sallon::single_braid_held, "single_braid_tool", false},
};

TEST_F(HairSalonTools, ToolButtonsTakeTheirToolOnlyOnTheirUpperPartBraidsAnywhere) {
    boot();
    for (const ShelfTool& t : kTools) {
        SCOPED_TRACE(t.button);
        open();
        bringIntoView(t.button);
        const float x = centre(t.button).x;
        game().tap({x, 70});
        EXPECT_EQ(salon().*t.held, t.positionGuard ? 0 : 1);
        if (t.positionGuard) {
            game().tap({x, 120});
            EXPECT_EQ(salon().*t.held, 1);
        }
        // The release that took it is not the end of it.
        EXPECT_TRUE(offStage(t.sprite));
        EXPECT_TRUE(shown(t.button));
    }
}

TEST_F(HairSalonTools, ProductAndColourButtonsIgnoreATapWhileTheShelfIsNotAtRest) {
    struct Case {
        const char* button;
        bool colour;
    };
    boot();
    for (const Case c : {Case{"shampoo_button", false}, Case{"conditioner_button", false},
                         Case{"tonic_button", false}, Case{"colour_button", true}}) {
        SCOPED_TRACE(c.button);
        open();
        bringIntoView(c.button);
        const engine::Vec2 at{centre(c.button).x, 120};
        // Down and up within one frame: the shelf has not had its frame to say it is at rest.
        game().down(at);
        game().up(at);
        game().frames(1);
        EXPECT_TRUE(shown("tool_panel"));
        EXPECT_TRUE(offStage("close_button"));
        EXPECT_EQ(salon().colour_mode, 0);

        game().tap(at);
        EXPECT_FALSE(shown("tool_panel"));
        EXPECT_FALSE(menu("tool_panel").isEnabled());
        EXPECT_EQ(pos("close_button"), (engine::Vec2{662, 650}));
        EXPECT_EQ(salon().colour_mode, c.colour ? 1 : 0);
        EXPECT_EQ(shown("slidingLayer_color"), c.colour);
    }
}

// A child's swipe along the shelf starts on whatever button is under the finger, and the shelf
// carries that button along under it. The swipe opens and takes nothing; a tap still does.
TEST_F(HairSalonTools, ASwipeAcrossTheShelfFromAnyButtonTakesNothingButATapStillDoes) {
    struct Case {
        const char* button;
        int hair_sallon::*held;  // null: the button opens a station or the colours instead
    };
    const Case cases[] = {
        {"shampoo_button", nullptr},
        {"conditioner_button", nullptr},
        {"tonic_button", nullptr},
        {"colour_button", nullptr},
        {"comb_button", &hair_sallon::comb_held},
        {"scissors_button", &hair_sallon::scissors_held},
        {"double_braid_button", &hair_sallon::double_braid_held},
    };
    boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        open();
        bringIntoView(c.button);
        const engine::Vec2 from{centre(c.button).x, 120};
        const engine::Vec2 to{from.x > 384 ? from.x - 200 : from.x + 200, 120};
        game().drag(from, to, 10);
        game().frames(90);
        EXPECT_TRUE(shown("tool_panel"));
        EXPECT_TRUE(offStage("close_button"));
        EXPECT_EQ(salon().colour_mode, 0);
        for (const ShelfTool& t : kTools) EXPECT_EQ(salon().*t.held, 0) << t.button;

        bringIntoView(c.button);
        game().tap({centre(c.button).x, 120});
        if (c.held) {
            EXPECT_EQ(salon().*c.held, 1);
        } else {
            EXPECT_FALSE(shown("tool_panel"));
            EXPECT_EQ(pos("close_button"), (engine::Vec2{662, 650}));
        }
    }
}

// A real finger wobbles a point between down and up: still a tap, so the station opens.
TEST_F(HairSalonTools, ATapThatWobblesAPointStillOpensTheStation) {
    open();
    game().down({320, 100});
    game().frames(2);
    game().move({321, 101});
    game().frames(2);
    game().up({321, 101});
    game().frames(2);
    EXPECT_FALSE(shown("tool_panel"));
    EXPECT_EQ(pos("close_button"), (engine::Vec2{662, 650}));
}

// Every button of the shelf answers a tap that wobbles up to 3 points as it answers a still
// one: each tool is taken, each station and the colours open.
TEST_F(HairSalonTools, EveryShelfButtonTakesAWobblingTap) {
    boot();
    for (const ShelfTool& t : kTools) {
        SCOPED_TRACE(t.button);
        open();
        bringIntoView(t.button);
        game().tap({centre(t.button).x, 120}, 3);
        EXPECT_EQ(salon().*t.held, 1);
    }
    for (const char* station :
         {"shampoo_button", "conditioner_button", "tonic_button", "colour_button"}) {
        SCOPED_TRACE(station);
        open();
        bringIntoView(station);
        game().tap({centre(station).x, 120}, 3);
        EXPECT_FALSE(shown("tool_panel"));
        EXPECT_EQ(pos("close_button"), (engine::Vec2{662, 650}));
    }
}

// The comb used by a touch that began on the shelf strip: the shelf stops taking touches under
// it and never hears that touch end. It still answers the next tap.
TEST_F(HairSalonTools, AToolUsedFromATouchOnTheShelfStripLeavesTheShelfAnsweringTaps) {
    open();
    // The comb and the tonic in view together.
    const float gap = gapNear(600);
    holdDrag({gap, 20}, {gap - 350, 20});
    game().frames(60);
    for (const char* button : {"comb_button", "tonic_button"}) {
        ASSERT_GT(centre(button).x, 60) << button;
        ASSERT_LT(centre(button).x, 708) << button;
    }
    game().tap({centre("comb_button").x, 120});
    ASSERT_EQ(salon().comb_held, 1);
    game().drag({300, 60}, {300, 600}, 10);
    ASSERT_EQ(salon().comb_held, 0);
    game().frames(60);
    EXPECT_EQ(state::temp, 1);
    game().tap({centre("tonic_button").x, 120});
    EXPECT_EQ(pos("close_button"), (engine::Vec2{662, 650}));
}

// The salon left while a finger drags its shelf: the shelf never hears the release, and must
// not leave temp at 2, or every temp-guarded tap in the other rooms stays dead.
TEST_F(HairSalonTools, AShelfLeftWhileItIsDraggedGivesTempBack) {
    struct Case {
        const char* way;
        const char* lands;
    };
    boot();
    for (const Case c :
         {Case{"back key", "Level_selection"}, Case{"second finger", "HelloWorld"}}) {
        SCOPED_TRACE(c.way);
        open();
        const std::string way = c.way;
        if (way == "second finger") {
            game().tap({69, 819});  // the corner menu unfolds: home at (69, 719)
            game().wait(0.4f);
        }
        const float gap = gapNear(384);
        game().down({gap, 20});
        game().frames(1);
        game().move({gap - 60, 20});
        game().frames(1);
        ASSERT_EQ(state::temp, 2);
        if (way == "back key") {
            game().back();
        } else {
            engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
            const engine::Vec2 home = view->convertDesignToView({69, 719});
            const int id = 1;
            engine::TouchDispatcher& touches =
                engine::Director::getInstance()->getTouchDispatcher();
            touches.handleTouches(*view, engine::TouchPhase::Began, 1, &id, &home.x, &home.y);
            game().frames(1);
            touches.handleTouches(*view, engine::TouchPhase::Ended, 1, &id, &home.x, &home.y);
        }
        game().frames(2);
        EXPECT_EQ(dump()["scene"], c.lands);
        EXPECT_EQ(state::temp, 1);
        game().up({gap - 60, 20});
        game().frames(2);
        EXPECT_EQ(state::temp, 1);
    }
}

// The reset button goes through the loading screen to a fresh salon.
TEST_F(HairSalonTools, ResetLeadsThroughTheLoadingScreenToAFreshSalon) {
    open();
    pick("shampoo_button");
    ASSERT_EQ(pos("close_button"), (engine::Vec2{662, 650}));
    game().tap({69, 819});
    game().wait(0.4f);
    game().tap({184, 819});  // reset
    game().frames(2);
    EXPECT_EQ(dump()["scene"], "Loading_screen");
    game().wait(1.1f);
    EXPECT_EQ(dump()["scene"], "hair_sallon");
    EXPECT_EQ(state::one_h, 0);
    EXPECT_TRUE(offStage("close_button"));
    EXPECT_TRUE(shown("tool_panel"));
}

// A flick right after the shelf has glided left: it goes right, by what the flick moved it.
TEST_F(HairSalonTools, ARightFlickAfterAGlideMovesTheShelfRight) {
    open();
    engine::Node& shelf = node("slidingLayer_hairsallon");
    const float gap = gapNear(600);
    game().drag({gap, 20}, {gap - 300, 20}, 10);
    game().frames(300);
    const float start = shelf.getPositionX();
    ASSERT_LT(start, -100);
    const float flickAt = gapNear(384);
    // A flick of 12 points: just past the touch slop.
    game().down({flickAt, 20});
    game().move({flickAt + 12, 20});
    game().frames(1);
    game().up({flickAt + 12, 20});
    game().frames(300);
    EXPECT_GT(shelf.getPositionX(), start + 12);
    EXPECT_LT(shelf.getPositionX(), start + 200);
}

TEST_F(HairSalonTools, ATakenToolFollowsTheNextTouchAndGoesBackWhenItEnds) {
    boot();
    for (const ShelfTool& t : kTools) {
        SCOPED_TRACE(t.button);
        open();
        pick(t.button);
        ASSERT_EQ(salon().*t.held, 1);
        // Over the window, clear of the hair, so the tool changes nothing on the way.
        game().down({700, 980});
        game().frames(1);
        game().move({710, 990});
        game().frames(1);
        EXPECT_EQ(pos(t.sprite), (engine::Vec2{710, 990}));
        EXPECT_FALSE(shown(t.button));
        EXPECT_FALSE(
            dynamic_cast<engine::Layer&>(node("slidingLayer_hairsallon")).isTouchEnabled());
        if (std::string(t.button) != "dryer_button")
            EXPECT_FALSE(item("comb_button").isEnabled() && item("scissors_button").isEnabled());
        else
            EXPECT_FALSE(item("dryer_button").isEnabled());
        if (std::string(t.sprite) == "comb_tool") {
            EXPECT_FLOAT_EQ(node("comb_tool").getRotation(), 180);
        }
        game().up({710, 990});
        game().frames(1);
        if (std::string(t.sprite) == "scissors") {
            // The scissors stay for more snips until a touch lifts over the shelf strip.
            EXPECT_EQ(salon().scissors_held, 1);
            EXPECT_EQ(pos("scissors"), (engine::Vec2{710, 990}));
            game().drag({700, 900}, {700, 60}, 4);
        }
        EXPECT_EQ(salon().*t.held, 0);
        EXPECT_TRUE(offStage(t.sprite));
        EXPECT_TRUE(shown(t.button));
        for (const ShelfTool& other : kTools)
            EXPECT_TRUE(item(other.button).isEnabled()) << other.button;
        EXPECT_TRUE(dynamic_cast<engine::Layer&>(node("slidingLayer_hairsallon")).isTouchEnabled());
        EXPECT_TRUE(shown("eyes_open"));
    }
}

TEST_F(HairSalonTools, TheScissorsStayOnTheHeadAndEveryTouchSnipsUntilLiftedOverTheShelf) {
    open();
    pick("scissors_button");
    struct Lift {
        float y;
        bool putBack;
    };
    for (const Lift l : {Lift{600, false}, Lift{125, false}, Lift{-5, false}, Lift{119, true}}) {
        SCOPED_TRACE(l.y);
        ASSERT_EQ(salon().scissors_held, 1);
        game().drag({700, 900}, {700, l.y}, 4);
        EXPECT_EQ(salon().scissors_held, l.putBack ? 0 : 1);
        EXPECT_EQ(offStage("scissors"), l.putBack);
    }
}

TEST_F(HairSalonTools, APickedUpBottleIsServedBeforeTheBrush) {
    open();
    game().tap({centre("shampoo_button").x, 120});
    ASSERT_EQ(pos("shampoo_bottle"), (engine::Vec2{370, 150}));
    // Picked up, not poured: it stays held.
    game().drag(centre("shampoo_bottle"), {450, 600}, 5);
    EXPECT_EQ(salon().shampoo_held, 1);
    EXPECT_EQ(pos("shampoo_bottle"), (engine::Vec2{450, 600}));
    const engine::Vec2 brushAt = pos("brush");
    game().down(brushAt);
    game().frames(1);
    game().move({300, 500});
    game().frames(1);
    EXPECT_EQ(salon().brush_held, 1);
    EXPECT_EQ(pos("brush"), brushAt);
    EXPECT_EQ(pos("shampoo_bottle"), (engine::Vec2{300, 500}));
    game().up({300, 500});
    game().frames(1);
    // The product buttons were all disabled by the bottle's drag.
    EXPECT_FALSE(item("comb_button").isEnabled());
}

TEST_F(HairSalonTools, TakingAnyToolButTheBraidsOrTheColoursUndoesABraid) {
    struct Case {
        const char* button;
        bool undoes;
    };
    boot();
    for (const Case c :
         {Case{"comb_button", true}, Case{"dryer_button", true}, Case{"scissors_button", true},
          Case{"straightener_button", true}, Case{"curler_button", true},
          Case{"big_roller_button", true}, Case{"small_roller_button", true},
          Case{"shampoo_button", true}, Case{"tonic_button", true},
          Case{"single_braid_button", false}, Case{"colour_button", false}}) {
        SCOPED_TRACE(c.button);
        open();
        pick("double_braid_button");
        game().drag({500, 980}, {222, 751}, 10);
        ASSERT_TRUE(shown("right_braid"));
        ASSERT_TRUE(shown("left_braid"));
        ASSERT_FALSE(shown("right_top"));
        ASSERT_EQ(pos("right_crown"), (engine::Vec2{290, 834}));
        pick(c.button);
        EXPECT_EQ(shown("right_braid"), !c.undoes);
        EXPECT_EQ(shown("left_braid"), !c.undoes);
        EXPECT_EQ(shown("right_top"), c.undoes);
        EXPECT_EQ(shown("left_back"), c.undoes);
        // The comb shows the pieces again but leaves the crowns where the braid put them.
        const bool crownsBack = c.undoes && std::string(c.button) != "comb_button";
        EXPECT_EQ(pos("right_crown"), (engine::Vec2{290, crownsBack ? 854.0f : 834.0f}));
        EXPECT_EQ(pos("left_crown"), (engine::Vec2{446, crownsBack ? 870.0f : 850.0f}));
    }
}

TEST_F(HairSalonTools, ClosingTheStationClearsItButLeavesTheConditionerLather) {
    open();
    game().tap({centre("conditioner_button").x, 120});
    // Onto the head, then a touch on it pours; the lather is left on the hair.
    game().drag(centre("conditioner_bottle"), {330, 950}, 8);
    game().tap(centre("conditioner_bottle"));
    game().wait(3);
    ASSERT_EQ(salon().conditioner_state, 2);
    ASSERT_EQ(pos("conditioner_lather"), (engine::Vec2{445, 797}));
    salon().touch_point = {0, 0};

    game().tap({662, 650});
    EXPECT_EQ(salon().conditioner_state, 0);
    EXPECT_EQ(pos("conditioner_lather"), (engine::Vec2{445, 797}));
    for (const char* parked : {"close_button", "conditioner_bottle", "brush", "towel", "shower",
                               "water_drops_1", "conditioner_foam_2", "shampoo_lather"})
        EXPECT_TRUE(offStage(parked)) << parked;
    EXPECT_TRUE(shown("tool_panel"));
    EXPECT_TRUE(menu("tool_panel").isEnabled());
    EXPECT_EQ(pos("right_bottom_marker"), (engine::Vec2{175, 325}));
}

}  // namespace
}  // namespace pelindra::testing
