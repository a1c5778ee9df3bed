#include "HairSalonFixture.h"

namespace pelindra::testing {
namespace {

class HairSalonColour : public HairSalonFixture {
  protected:
    // A failed ASSERT in here returns from this helper only; the calling test runs on.
    void openColours() {
        pick("colour_button");
        ASSERT_EQ(salon().colour_mode, 1);
        game().frames(60);  // the colour shelf springs into place
    }
    // Scrolls one way only, leftwards and at most six times, so it suits swatches still in the
    // window or beyond its right edge. The centre is looked up again for the tap because each drag
    // moves it.
    void choose(int swatch) {
        const std::string name = "swatch_" + std::to_string(swatch);
        // Bring it over the window first if the shelf is long.
        for (int i = 0; i < 6 && centre(name).x > 700; ++i) {
            holdDrag({740, 140}, {340, 140});
            game().frames(60);
        }
        game().tap(centre(name));
    }
};

TEST_F(HairSalonColour, OpeningTheShelfSwapsTheToolsForTheSwatches) {
    open();
    openColours();
    EXPECT_FALSE(shown("tool_panel"));
    EXPECT_FALSE(menu("tool_panel").isEnabled());
    EXPECT_TRUE(shown("slidingLayer_color"));
    EXPECT_EQ(pos("close_button"), (engine::Vec2{662, 650}));
    // Colour mode rearranges the markers: right_top_marker goes from (222, 751), unturned, to
    // (248, 800) at 20 degrees, and left_back_marker's vertical scale from 1.8 to 4.
    EXPECT_EQ(pos("right_top_marker"), (engine::Vec2{248, 800}));
    EXPECT_FLOAT_EQ(node("right_top_marker").getRotation(), 20);
    EXPECT_FLOAT_EQ(node("left_top_marker").getRotation(), 300);
    EXPECT_FLOAT_EQ(node("left_back_marker").getScaleY(), 4);
}

TEST_F(HairSalonColour, ATouchTintsEveryRegionWhoseMarkerItFallsIn) {
    struct Case {
        engine::Vec2 touch;
        std::vector<const char*> tinted;
    };
    const Case cases[] = {
        {{248, 800}, {"right_top", "right_crown", "right_braid"}},
        {{200, 579}, {"right_middle", "right_roll_overlay", "right_braid"}},
        {{593, 635}, {"left_middle", "left_roll_overlay", "left_braid"}},
        {{545, 280}, {"left_bottom", "left_braid"}},
        {{300, 340}, {"right_back"}},
        {{700, 900}, {}},
    };
    const char* const hair[] = {
        "right_top",          "right_middle",      "right_bottom", "right_back",  "left_top",
        "left_middle",        "left_bottom",       "left_back",    "right_crown", "left_crown",
        "right_roll_overlay", "left_roll_overlay", "right_braid",  "left_braid"};
    const engine::Color3B red{227, 34, 34};
    boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.touch.x) + "," + std::to_string(c.touch.y));
        open();
        openColours();
        // Before any swatch: nothing.
        game().tap(c.touch);
        for (const char* h : hair) EXPECT_TRUE(tinted(h, kDark)) << h;
        choose(9);
        ASSERT_EQ(state::tag, 9);
        game().tap(c.touch);
        for (const char* h : hair) {
            const bool expected =
                std::find_if(c.tinted.begin(), c.tinted.end(),
                             [&](const char* t) { return std::string(t) == h; }) != c.tinted.end();
            EXPECT_EQ(tinted(h, red), expected) << h;
        }
        state::tag = 0;
    }
}

TEST_F(HairSalonColour, TheChosenSwatchPulsesAndTheOthersRest) {
    open();
    openColours();
    choose(5);
    choose(7);
    EXPECT_EQ(state::tag, 7);
    EXPECT_EQ(node("swatch_7").getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node("swatch_5").getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node("swatch_5").getScaleX(), 1);
    // A tap that begins and ends within a frame on the shelf chooses nothing.
    const engine::Vec2 at = centre("swatch_6");
    game().down(at);
    game().up(at);
    game().frames(1);
    EXPECT_EQ(state::tag, 7);
}

TEST_F(HairSalonColour, TheSwatchOutlivesTheVisitButClosingForgetsIt) {
    open();
    openColours();
    choose(20);
    open();  // leave and come back
    EXPECT_EQ(state::tag, 20);
    openColours();
    EXPECT_EQ(node("swatch_20").getNumberOfRunningActions(), 0u);
    game().tap({248, 800});
    EXPECT_TRUE(tinted("right_top", (engine::Color3B{64, 223, 159})));

    game().tap({662, 650});
    EXPECT_EQ(state::tag, 0);
    EXPECT_FALSE(shown("slidingLayer_color"));
    EXPECT_TRUE(shown("tool_panel"));
    EXPECT_EQ(pos("right_top_marker"), (engine::Vec2{222, 751}));
    EXPECT_FLOAT_EQ(node("right_top_marker").getRotation(), 0);
    EXPECT_FLOAT_EQ(node("right_back_marker").getScaleY(), 1.8f);
    // Still in colour mode, but with no swatch nothing more is tinted; the tint stays.
    EXPECT_EQ(salon().colour_mode, 1);
    game().tap({200, 579});
    EXPECT_TRUE(tinted("right_middle", kDark));
    EXPECT_TRUE(tinted("right_top", (engine::Color3B{64, 223, 159})));
}

TEST_F(HairSalonColour, EverySwatchCanBeScrolledOverTheWindow) {
    open();
    openColours();
    EXPECT_GE(worldBox("swatch_1").origin.x, 0);
    // Flung far to the left, the shelf springs back to its right end.
    holdDrag({700, 140}, {-2000, 140}, 30);
    game().frames(120);
    // With swatch_1 in view at the start and both edges of swatch_23 inside the 768-point window
    // here, the shelf's travel covers the whole run.
    const engine::Rect last = worldBox("swatch_23");
    EXPECT_LE(last.origin.x + last.size.width, 768);
    EXPECT_GE(last.origin.x, 0);
}

// Valid numbers are 1 to 23; 0 and 24 probe just outside each end. Two numbers may share a tint,
// as 12 and 15 do, so a colour does not identify its swatch.
TEST(HairSalonColourTable, TwentyThreeTintsAndNoneForZero) {
    engine::Color3B c;
    EXPECT_FALSE(hair_sallon::swatchTint(0, c));
    EXPECT_FALSE(hair_sallon::swatchTint(24, c));
    ASSERT_TRUE(hair_sallon::swatchTint(6, c));
    EXPECT_EQ(c, (engine::Color3B{40, 40, 40}));
    engine::Color3B a, b;
    ASSERT_TRUE(hair_sallon::swatchTint(12, a) && hair_sallon::swatchTint(15, b));
    EXPECT_EQ(a, b);
    ASSERT_TRUE(hair_sallon::swatchTint(23, c));
    EXPECT_EQ(c, (engine::Color3B{255, 169, 194}));
}

}  // namespace
}  // namespace pelindra::testing
