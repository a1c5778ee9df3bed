#include "HairSalonFixture.h"

namespace pelindra::testing {
namespace {

class Scissors : public HairSalonFixture {
  protected:
    void takeScissors() {
        open();
        pick("scissors_button");
        ASSERT_EQ(salon().scissors_held, 1);
    }
    // A touch that brings the scissors to p (by way of a point past the touch slop, so that
    // its last move is one); its snip lands half a second later.
    void snipAt(engine::Vec2 p) {
        game().down(p);
        game().move({p.x, p.y - 15});
        game().frames(1);
        game().move({p.x + 1, p.y});
        game().frames(1);
        game().up({p.x + 1, p.y});
        game().frames(1);
        game().wait(0.6f);
    }
    // A touch with no move: the snip finds the markers where the last one left them.
    void tapSnip(engine::Vec2 p) {
        game().tap(p);
        game().wait(0.6f);
    }
};

TEST_F(Scissors, EachSnipShortensThePieceOneStepAndDropsTwoLocksOfItsColour) {
    takeScissors();
    snipAt({222, 751});
    hair_sallon& s = salon();
    EXPECT_EQ(s.hair_length[hair_sallon::RightTop], 2);
    EXPECT_EQ(image("right_top"), "hairstyle2_ipad.png");
    EXPECT_EQ(s.cut_count, 2);
    EXPECT_EQ(s.cut_tint, kDark);
    EXPECT_TRUE(tinted("cut_hair_1", kDark));
    EXPECT_EQ(image("cut_hair_2"), "cuthair1_ipad.png");
    // The locks fall to 1050 below the snip in a second and stay.
    game().wait(1);
    EXPECT_FLOAT_EQ(pos("cut_hair_1").y, 751 - 1050);
    EXPECT_FLOAT_EQ(pos("cut_hair_2").y, 751 - 1050);
    EXPECT_TRUE(offStage("right_top_marker"));
    // Nothing else was cut.
    for (int piece = 1; piece < hair_sallon::kPieces; ++piece)
        EXPECT_EQ(s.hair_length[piece], 3) << hair_sallon::pieceName(piece);

    // No move, no new marker: the same piece is not cut again.
    tapSnip({222, 751});
    EXPECT_EQ(s.hair_length[hair_sallon::RightTop], 2);
    EXPECT_EQ(s.cut_count, 2);

    // Medium to short keeps the marker, and short hair takes no more cuts.
    snipAt({222, 751});
    EXPECT_EQ(image("right_top"), "hairstyle1_ipad.png");
    EXPECT_FALSE(offStage("right_top_marker"));
    tapSnip({222, 751});
    EXPECT_EQ(s.hair_length[hair_sallon::RightTop], 1);
    EXPECT_EQ(s.cut_count, 4);
}

TEST_F(Scissors, AFingerOutsideThePieceCutsNothingThere) {
    takeScissors();
    // The scissors overlap right_top's marker, but the finger is above the picture.
    snipAt({222, 845});
    EXPECT_EQ(salon().hair_length[hair_sallon::RightTop], 3);
    EXPECT_EQ(salon().cut_count, 0);
}

TEST_F(Scissors, ShortLowerHairFallsAwayWithItsBackHairAndStaysAway) {
    takeScissors();
    snipAt({175, 325});
    EXPECT_EQ(image("right_bottom"), "hairstyle11_ipad.png");
    EXPECT_TRUE(shown("right_bottom"));
    snipAt({175, 325});
    EXPECT_EQ(image("right_bottom"), "hairstyle10_ipad.png");
    EXPECT_FALSE(shown("right_bottom"));
    EXPECT_FALSE(shown("right_back"));
    EXPECT_TRUE(shown("left_back"));
    game().drag({700, 900}, {700, 60}, 4);  // scissors back on the shelf
    pick("comb_button");
    game().drag({700, 980}, {710, 990}, 3);
    EXPECT_FALSE(shown("right_bottom"));
    EXPECT_FALSE(shown("right_back"));
}

TEST_F(Scissors, ThePieceShowsItsOwnStyleCut) {
    struct Case {
        int piece;
        int style;
        engine::Vec2 snip;
        const char* medium;
        bool overlay;  // the extra curl of a short big-roll middle
    };
    const Case cases[] = {
        {hair_sallon::RightBack,
         hair_sallon::kStraight,
         {330, 300},
         "right_statback2_ipad.png",
         false},
        {hair_sallon::RightBack,
         hair_sallon::kPlain,
         {330, 300},
         "right_hairstyleback2_ipad.png",
         false},
        {hair_sallon::RightMiddle,
         hair_sallon::kBigRolls,
         {205, 539},
         "bigrollhair5_ipad.png",
         true},
        {hair_sallon::LeftMiddle,
         hair_sallon::kBigRolls,
         {548, 519},
         "left_bigrollhair12_ipad.png",
         true},
        {hair_sallon::LeftBottom,
         hair_sallon::kCurly,
         {585, 312},
         "left_curlyhair015_ipad.png",
         false},
    };
    boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(hair_sallon::pieceName(c.piece));
        takeScissors();
        salon().hair_style[c.piece] = c.style;
        snipAt(c.snip);
        EXPECT_EQ(image(hair_sallon::pieceName(c.piece)), c.medium);
        snipAt(c.snip);
        EXPECT_EQ(image(hair_sallon::pieceName(c.piece)),
                  hair_sallon::pieceImage(c.piece, c.style, 1));
        EXPECT_EQ(salon().hair_length[c.piece], 1);
        // Back hair drops no locks; it stays in the picture when short.
        const bool back = c.piece == hair_sallon::RightBack;
        EXPECT_EQ(salon().cut_count, back ? 0 : 4);
        EXPECT_TRUE(shown("right_back") || !back);
        EXPECT_EQ(shown("right_roll_overlay") || shown("left_roll_overlay"), c.overlay);
    }
}

TEST(HairSalonCutting, EveryPieceHasAPictureForEveryStyleAndLength) {
    for (int piece = 0; piece < hair_sallon::kPieces; ++piece)
        for (int style = 0; style <= hair_sallon::kSmallRolls; ++style)
            for (int length = 1; length <= 3; ++length)
                EXPECT_NE(hair_sallon::pieceImage(piece, style, length), nullptr);
    EXPECT_STREQ(hair_sallon::pieceImage(hair_sallon::RightMiddle, hair_sallon::kBigRolls, 1),
                 "bigrollhair4_ipad.png");
    EXPECT_STREQ(hair_sallon::pieceImage(hair_sallon::RightBack, hair_sallon::kPlain, 1),
                 "right_hairstyleback3_ipad.png");
    EXPECT_STREQ(hair_sallon::pieceImage(hair_sallon::LeftMiddle, hair_sallon::kStraight, 2),
                 "left_statehair010_ipad.png");
    EXPECT_EQ(hair_sallon::pieceImage(hair_sallon::kPieces, 0, 1), nullptr);
    EXPECT_EQ(hair_sallon::pieceImage(0, 0, 0), nullptr);
}

}  // namespace
}  // namespace pelindra::testing
