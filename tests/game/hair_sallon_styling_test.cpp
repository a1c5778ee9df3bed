/*
 * Leads the salon's restyling tools over the hair with simulated touches and checks what comes of
 * it: style, picture, tilt, visibility and braids. A test opens the salon, writes a hair length
 * straight into it where that matters, takes a tool with pick() and leads it over stage points
 * with visit(). It then reads the salon's fields and looks up nodes by name. Lengths are written
 * after open() and before the tool reaches the hair, because the expected result depends on them.
 * The points are fixed, so moving a marker in the game means changing them here too.
 */
#include <vector>

#include "HairSalonFixture.h"

namespace pelindra::testing {
namespace {

using HairSalonStyling = HairSalonFixture;

TEST_F(HairSalonStyling, ARestylingToolStylesEachPieceItReachesOnceUntilTakenAgain) {
    struct Case {
        const char* button;
        int style;
        const char* rightTop;
        const char* leftBack;
        const char* rightCrown;
    };
    // The three pictures sample one top, one back and one crown. Only the curler has a crown
    // picture of its own; the other three tools share up_right_back_hair.png.
    const Case cases[] = {
        {"straightener_button", hair_sallon::kStraight, "statehair3_ipad.png",
         "left_statback1_ipad.png", "up_right_back_hair.png"},
        {"curler_button", hair_sallon::kCurly, "curlyhair3_ipad.png", "left_curlyback1_ipad.png",
         "up_right_back_carlhair.png"},
        {"big_roller_button", hair_sallon::kBigRolls, "bigrollhair3_ipad.png",
         "left_bigrollback1_ipad.png", "up_right_back_hair.png"},
        {"small_roller_button", hair_sallon::kSmallRolls, "smallhair3_ipad.png",
         "left_smallrollback1_ipad.png", "up_right_back_hair.png"},
    };
    boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        open();
        pick(c.button);
        visit(kAllEight);
        for (int piece = 0; piece < hair_sallon::kPieces; ++piece) {
            EXPECT_EQ(salon().hair_style[piece], c.style) << hair_sallon::pieceName(piece);
            EXPECT_TRUE(offStage(std::string(hair_sallon::pieceName(piece)) + "_marker"));
        }
        EXPECT_EQ(image("right_top"), c.rightTop);
        EXPECT_EQ(image("left_back"), c.leftBack);
        EXPECT_EQ(image("right_crown"), c.rightCrown);
        // Going back over styled hair does nothing; taking the tool again brings the markers.
        salon().hair_style[hair_sallon::RightTop] = hair_sallon::kPlain;
        pick(c.button);
        EXPECT_FALSE(offStage("right_top_marker"));
        visit({{222, 751}});
        // The piece was set back to plain by hand, so finding the style again proves that this
        // second pass applied it. Without that reset the value left by the first pass would
        // satisfy the check.
        EXPECT_EQ(salon().hair_style[hair_sallon::RightTop], c.style);
    }
}

TEST_F(HairSalonStyling, TheBigRollerGivesAShortMiddleItsExtraCurlWhichStays) {
    open();
    salon().hair_length[hair_sallon::RightMiddle] = hair_sallon::kShort;
    pick("big_roller_button");
    visit({{205, 539}});
    EXPECT_EQ(image("right_middle"), "bigrollhair4_ipad.png");
    EXPECT_TRUE(shown("right_roll_overlay"));
    // The curler is taken in the same salon, without opening it again, so the overlay seen below
    // is the one the big roller left. Only the picture of the piece changes.
    pick("curler_button");
    visit({{205, 539}});
    EXPECT_EQ(image("right_middle"), "curlyhair4_ipad.png");
    EXPECT_TRUE(shown("right_roll_overlay"));
}

TEST_F(HairSalonStyling, RestylingShortBackHairHidesTheLowerHairOfThatSide) {
    open();
    salon().hair_length[hair_sallon::RightBack] = hair_sallon::kShort;
    pick("straightener_button");
    // Clear of the right bottom marker, which the tool would reach first.
    visit({{370, 411}});
    EXPECT_EQ(image("right_back"), "right_statback3_ipad.png");
    // The back piece gets its new picture and is hidden all the same, so picture and visibility
    // are checked separately.
    EXPECT_FALSE(shown("right_back"));
    EXPECT_FALSE(shown("right_bottom"));
    // The left side was neither cut nor touched, which shows that the hiding stays on the side of
    // the short back piece.
    EXPECT_TRUE(shown("left_bottom"));
}

TEST_F(HairSalonStyling, TheCombTiltsWhatItCrossesAndTheDryerStraightensItAgain) {
    open();
    pick("comb_button");
    visit({{205, 539}, {535, 786}, {548, 519}});
    EXPECT_FLOAT_EQ(node("right_middle").getRotation(), 3);
    EXPECT_FLOAT_EQ(node("left_top").getRotation(), -1);
    EXPECT_FLOAT_EQ(node("left_middle").getRotation(), -3);
    // The right top is the one piece here that the comb did not visit, so it must keep its angle.
    EXPECT_FLOAT_EQ(node("right_top").getRotation(), 0);

    pick("dryer_button");
    // The air comes out 150 left of and 70 above the finger: on the left middle marker.
    game().down({700, 980});
    game().frames(1);
    for (int i = 0; i < 40; ++i) {
        game().move({698, 449});
        game().frames(1);
    }
    // With the finger at (698, 449) the air is at 698 - 150 = 548 and 449 + 70 = 519.
    EXPECT_EQ(pos("spray_probe"), (engine::Vec2{548, 519}));
    EXPECT_GT(node("left_middle").getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node("right_top").getNumberOfRunningActions(), 0u);
    // Away from the hair the wiggle stops at once.
    game().move({760, 200});
    game().frames(1);
    EXPECT_EQ(node("left_middle").getNumberOfRunningActions(), 0u);
    game().move({698, 449});
    game().frames(20);
    game().up({698, 449});
    game().frames(30);
    // All three combed pieces must be upright again, although the air was held only at the left
    // middle marker. The scale is checked as well, so that the wiggle leaves no piece stretched.
    for (const char* piece : {"right_middle", "left_top", "left_middle"}) {
        EXPECT_FLOAT_EQ(node(piece).getRotation(), 0) << piece;
        EXPECT_FLOAT_EQ(node(piece).getScaleX(), 1) << piece;
    }
    EXPECT_EQ(pos("right_bottom_marker"), (engine::Vec2{175, 325}));
    EXPECT_TRUE(offStage("spray_probe"));
}

TEST_F(HairSalonStyling, BraidsNeedLongEnoughLowerHair) {
    struct Case {
        const char* button;
        int rightBottom, leftBottom;
        bool tooShort;
        const char* rightBraid;  // null: no right braid
        const char* leftBraid;
    };
    // A double braid needs a length of at least 2 on each side, and length 2 selects the second
    // picture. The right side is decided first: 1 and 3 give no braid at all, while 3 and 1 still
    // give the right one before the label appears. A single braid needs 3 on both sides and
    // otherwise makes neither half.
    const Case cases[] = {
        {"double_braid_button", 3, 3, false, "choti_right_1.png", "choti_left1_ipad.png"},
        {"double_braid_button", 2, 3, false, "choti_right_2.png", "choti_left1_ipad.png"},
        {"double_braid_button", 3, 2, false, "choti_right_1.png", "choti_left2_ipad.png"},
        {"double_braid_button", 1, 3, true, nullptr, nullptr},
        {"double_braid_button", 3, 1, true, "choti_right_1.png", nullptr},
        {"single_braid_button", 3, 3, false, "single_choti_right.png", "single_choti_left.png"},
        {"single_braid_button", 3, 2, true, nullptr, nullptr},
        {"single_braid_button", 2, 3, true, nullptr, nullptr},
    };
    boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.rightBottom) +
                     std::to_string(c.leftBottom));
        open();
        salon().hair_length[hair_sallon::RightBottom] = c.rightBottom;
        salon().hair_length[hair_sallon::LeftBottom] = c.leftBottom;
        pick(c.button);
        // The first move lands on the top marker.
        visit({{222, 751}});
        EXPECT_EQ(pos("too_short_label") == (engine::Vec2{384, 512}), c.tooShort);
        EXPECT_EQ(shown("right_braid"), c.rightBraid != nullptr);
        EXPECT_EQ(shown("left_braid"), c.leftBraid != nullptr);
        // Where no braid is expected both sides become empty strings, so a picture is compared
        // only for a braid that should exist.
        EXPECT_EQ(c.rightBraid ? image("right_braid") : "", c.rightBraid ? c.rightBraid : "");
        EXPECT_EQ(c.leftBraid ? image("left_braid") : "", c.leftBraid ? c.leftBraid : "");
        EXPECT_EQ(shown("right_top"), c.rightBraid == nullptr);
        EXPECT_EQ(shown("left_top"), c.leftBraid == nullptr);
        // A braid tool leaves the short-hair rule out: a lower piece is hidden only by its braid.
        EXPECT_EQ(shown("right_bottom"), c.rightBraid == nullptr);
        EXPECT_EQ(shown("left_bottom"), c.leftBraid == nullptr);
        // The sum of both held fields covers either braid tool. With lengths 3 and 1 the tool is
        // dropped too, even though the right braid was made and stays.
        if (c.tooShort) {
            // The tool was dropped: back on the shelf, nothing held.
            EXPECT_EQ(salon().double_braid_held + salon().single_braid_held, 0);
            EXPECT_TRUE(item(c.button).isVisible());
            EXPECT_TRUE(item("comb_button").isEnabled());
        }
        // The next tool taken puts the label away.
        pick("comb_button");
        EXPECT_TRUE(offStage("too_short_label"));
    }
}

}  // namespace
}  // namespace pelindra::testing
