/*
 * Plays through washing: a product is poured on the head, brushed into foam or cream, then rinsed,
 * steamed or wiped off. The helpers follow the order the game needs, since pour() opens the
 * station that brings out the bottle, and brushOver() and showerOver() then work one patch with
 * one touch each. Every move is followed by a frame, so the number of moves decides how far a foam
 * level climbs or falls. Tests compare those levels, the product's state and the resting places of
 * the tools. While a pour or the steam runs the layer takes no touches, so a test has to wait it
 * out before going on.
 */
#include "HairSalonFixture.h"

namespace pelindra::testing {
namespace {

class HairSalonWashing : public HairSalonFixture {
  protected:
    // Opens the product's station, rests the bottle on the head and pours it.
    void pour(const char* button, const char* bottle, engine::Vec2 rest, float seconds) {
        game().tap({centre(button).x, 120});
        game().drag(centre(bottle), rest, 8);
        // A failed ASSERT returns from pour() only, not from the test that called it, so later
        // failures in that test may merely follow from this one.
        ASSERT_EQ(pos(bottle), rest);
        game().tap(centre(bottle));
        // Nothing interrupts the pour.
        EXPECT_FALSE(salon().isTouchEnabled());
        EXPECT_TRUE(shown("eyes_closed"));
        // The time given must cover the whole pour, because touches have to be back on and the
        // bottle back at its place right after it.
        game().wait(seconds);
        EXPECT_TRUE(salon().isTouchEnabled());
        EXPECT_EQ(pos(bottle), (engine::Vec2{370, 150}));
    }
    // One touch of the brush, moving back and forth over a patch.
    void brushOver(engine::Vec2 patch, int moves) {
        game().down(pos("brush"));
        game().frames(1);
        // The x alternates between 2 left and 2 right of the patch, starting on the left, so each
        // move really changes the position. Three moves go to -2, +2 and -2.
        for (int i = 0; i < moves; ++i) {
            game().move({patch.x + (i % 2 ? 2.0f : -2.0f), patch.y});
            game().frames(1);
        }
        game().up(patch);
        game().frames(1);
    }
    // One touch of the shower; the water lands 100 left of and 10 above the finger, and the
    // shower only follows a finger below y 876.
    void showerOver(engine::Vec2 patch, int moves) {
        // This turns the water's offset round to find the finger for a wanted landing point. A
        // patch at (300, 600) needs the finger at (400, 590). For a patch at y 900 the finger
        // would be at 890, so it is held at 860 and the water lands at 870.
        const engine::Vec2 finger{patch.x + 100, std::min(patch.y - 10, 860.0f)};
        game().down(centre("shower"));
        game().frames(1);
        // The finger stays on one point here, and each move sent still rinses.
        for (int i = 0; i < moves; ++i) {
            game().move(finger);
            game().frames(1);
        }
        game().up(finger);
        game().frames(1);
    }
};

TEST_F(HairSalonWashing, EachProductFoamsUpToItsCeilingAndRinsesDownToItsFloor) {
    struct Case {
        const char* button;
        const char* bottle;
        engine::Vec2 rest;
        float pourSeconds;
        const char* patch;
        const char* lather;
        engine::Vec2 latherAt;
        // The step is what one brush move adds to the level. The ceiling and floor are where
        // brushing and rinsing stop; the conditioner stops at 1, not 0, yet its state still
        // returns to 0.
        int step, ceiling, floor;
        int hair_sallon::*state;
        bool shines;
    };
    const Case cases[] = {
        {"shampoo_button",
         "shampoo_bottle",
         {330, 930},
         1.6f,
         "shampoo_foam_1",
         "shampoo_lather",
         {410, 910},
         2,
         250,
         0,
         &hair_sallon::shampoo_state,
         false},
        {"conditioner_button",
         "conditioner_bottle",
         {330, 950},
         2.8f,
         "conditioner_foam_1",
         "conditioner_lather",
         {445, 797},
         5,
         255,
         1,
         &hair_sallon::conditioner_state,
         true},
    };
    boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        open();
        pour(c.button, c.bottle, c.rest, c.pourSeconds);
        EXPECT_EQ(salon().*c.state, 2);
        EXPECT_EQ(pos(c.lather), c.latherAt);
        const engine::Vec2 patch = pos(c.patch);
        brushOver(patch, 3);
        // Three moves give 6 for the shampoo and 15 for the conditioner, and the patch's opacity
        // equals the level.
        EXPECT_EQ(salon().foam_level[0], 3 * c.step);
        EXPECT_EQ(node(c.patch).getOpacity(), 3 * c.step);
        EXPECT_TRUE(offStage(c.lather));
        // 200 moves would add 400 or 1000, far beyond the ceiling, so this checks that the level
        // is held there.
        brushOver(patch, 200);
        EXPECT_EQ(salon().foam_level[0], c.ceiling);
        EXPECT_EQ(pos("brush"), (engine::Vec2{547, 85}));

        showerOver(patch, 10);
        // Ten shower moves take off 2 each, leaving 230 for the shampoo and 235 for the
        // conditioner. The state stays at 2 until the floor is reached.
        EXPECT_EQ(salon().foam_level[0], c.ceiling - 20);
        EXPECT_EQ(node(c.patch).getOpacity(), c.ceiling - 20);
        EXPECT_EQ(salon().*c.state, 2);
        showerOver(patch, 200);
        EXPECT_EQ(salon().foam_level[0], c.floor);
        EXPECT_EQ(salon().*c.state, 0);
        EXPECT_EQ(shown("shine_1"), c.shines);
        EXPECT_EQ(shown("shine_4"), c.shines);
        // The shower hangs up again and its water leaves the picture.
        EXPECT_EQ(pos("shower"), (engine::Vec2{868, 280}));
        EXPECT_FLOAT_EQ(pos("shower_partical_1").y, 51200);
        EXPECT_EQ(pos("water_drops_1"), (engine::Vec2{222, 723}));
    }
}

TEST_F(HairSalonWashing, ABottleNotOnTheHeadIsOnlyPickedUpAndPickingUpAgainZeroesTheFoam) {
    open();
    game().tap({centre("shampoo_button").x, 120});
    game().tap(centre("shampoo_bottle"));
    EXPECT_EQ(salon().shampoo_held, 1);
    EXPECT_TRUE(salon().isTouchEnabled());
    EXPECT_EQ(salon().shampoo_state, 0);

    // Levels are written by hand because nothing has been poured or brushed yet; the next tap on
    // the bottle must clear all three.
    salon().foam_level = {10, 20, 30};
    game().tap(centre("shampoo_bottle"));
    EXPECT_EQ(salon().foam_level, (std::array<int, 3>{0, 0, 0}));
}

TEST_F(HairSalonWashing, FullyWorkedInTonicSteamsOnceUnlessTheLowerHairIsShort) {
    boot();
    for (const bool shortRight : {false, true}) {
        SCOPED_TRACE(shortRight ? "right bottom short" : "all long");
        open();
        if (shortRight) salon().hair_length[hair_sallon::RightBottom] = hair_sallon::kShort;
        pour("tonic_button", "tonic_bottle", {480, 950}, 1.8f);
        EXPECT_EQ(salon().tonic_state, 2);
        for (const char* cream : {"tonic_cream_1", "tonic_cream_2", "tonic_cream_3"})
            brushOver(pos(cream), 60);
        // The second cream does not build up at all when the right bottom hair is short, so the
        // creams are never complete and no steam node is created.
        EXPECT_EQ(salon().foam_level[1], shortRight ? 0 : 255);
        if (shortRight) {
            EXPECT_EQ(findNamed(&salon(), "steam_4"), nullptr);
            continue;
        }
        ASSERT_NE(findNamed(&salon(), "steam_4"), nullptr);
        EXPECT_EQ(node("tonic_cream_1").getOpacity(), 254);
        EXPECT_FALSE(salon().isTouchEnabled());
        EXPECT_EQ(image("steam_1"), "steam_ipad.png");
        game().wait(7.6f);
        EXPECT_TRUE(salon().isTouchEnabled());
        EXPECT_TRUE(offStage("steam_4"));
        EXPECT_TRUE(shown("eyes_open"));
    }
}

// The brush move that completes the creams starts the steam, and the layer takes no touches
// until it is over: the brush is put down there and then, as lifting the finger would.
TEST_F(HairSalonWashing, AfterTheSteamTheShowerFollowsItsTouchAndTheBrushLiesInItsPlace) {
    open();
    pour("tonic_button", "tonic_bottle", {480, 950}, 1.8f);
    // Steam needs all three creams, so it can only begin while the third is being brushed, and
    // that touch is still down when the layer stops listening.
    for (const char* cream : {"tonic_cream_1", "tonic_cream_2", "tonic_cream_3"})
        brushOver(pos(cream), 60);
    ASSERT_NE(findNamed(&salon(), "steam_4"), nullptr);
    EXPECT_FALSE(salon().isTouchEnabled());
    EXPECT_EQ(salon().brush_held, 0);
    EXPECT_EQ(pos("brush"), (engine::Vec2{547, 85}));
    // She keeps her eyes closed in the steam.
    EXPECT_TRUE(shown("eyes_closed"));
    game().wait(7.6f);
    ASSERT_TRUE(salon().isTouchEnabled());
    EXPECT_TRUE(shown("eyes_open"));

    game().down(centre("shower"));
    game().frames(1);
    game().move({400, 500});
    game().frames(1);
    EXPECT_EQ(salon().shower_held, 1);
    // The shower is drawn 200 right of and 150 above the finger: 400 + 200 and 500 + 150. The
    // brush must not follow this touch, which it could if it were still held from before the
    // steam.
    EXPECT_EQ(pos("shower"), (engine::Vec2{600, 650}));
    EXPECT_EQ(pos("brush"), (engine::Vec2{547, 85}));
    game().up({400, 500});
    game().frames(1);
    EXPECT_EQ(salon().shower_held, 0);
    EXPECT_EQ(pos("shower"), (engine::Vec2{868, 280}));
    EXPECT_EQ(pos("brush"), (engine::Vec2{547, 85}));
}

TEST_F(HairSalonWashing, TheTowelDriesTheDropsItPassesOver) {
    open();
    game().tap({centre("shampoo_button").x, 120});
    showerOver({300, 600}, 2);
    // The drops appear at places of their own, not where the water landed.
    ASSERT_EQ(pos("water_drops_2"), (engine::Vec2{198, 476}));
    ASSERT_EQ(node("water_drops_2").getOpacity(), 255);
    // The towel hangs 100 right of and 300 above the finger, by its top-right corner.
    game().down(centre("towel"));
    game().frames(1);
    // The sums put the finger at (198, 326) and so the towel's corner at (298, 626). The second
    // drop then lies 100 left of and 150 below that corner, under the cloth, while the third stays
    // wet.
    game().move({198 - 100 + 100, 476 - 300 + 150});
    game().frames(1);
    EXPECT_EQ(node("water_drops_2").getOpacity(), 0);
    EXPECT_EQ(node("water_drops_3").getOpacity(), 255);
    game().up({200, 200});
    game().frames(1);
    EXPECT_EQ(pos("towel"), (engine::Vec2{239, 316}));
}

}  // namespace
}  // namespace pelindra::testing
