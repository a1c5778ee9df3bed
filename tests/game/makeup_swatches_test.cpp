#include <string>

#include "MakeUpFixture.h"
#include "engine/base/Log.h"

namespace pelindra::testing {
namespace {

using engine::Color3B;

class MakeUpSwatches : public MakeUpFixture {
  protected:
    // Runs a swatch callback as its button would, with the last touch at design height y.
    void choose(void (MakeUp::*callback)(engine::Ref*), const std::string& button, float y) {
        mu().last_touch = {384, y};
        (mu().*callback)(&item(button));
    }

    // Pages the category row forward five times, as a child does, so that the lipstick
    // category stands at (450, 100).
    void pageToTheLipsticks() {
        for (int i = 0; i < 5; ++i) {
            game().tap({708, 240});
            game().wait(0.6f);
        }
    }
};

// A brush-like swatch picked by a child's taps: the face changes at once, the tool stays in the
// hand through the release and the next stroke, and is put away when that stroke ends.
TEST_F(MakeUpSwatches, APickedToolFollowsTheNextStrokeAndIsPutAwayWhenItEnds) {
    struct Case {
        const char* category;
        const char* button;
        const char* panel;
        int toolState;
        const char* tool;
        const char* toolImage;
        const char* layer;
        Color3B colour;
    };
    const Case cases[] = {
        {"blush_category",
         "blush_items_3",
         "blush_panel",
         10,
         "blush_brush",
         "blush_brush_3.png",
         "blush",
         {252, 157, 183}},
        {"eye_shadow_category",
         "eye_shadow_items_2",
         "eye_shadow_panel",
         20,
         "eye_shadow_pen",
         "eye_showdow_pen_2.png",
         "eye_shadow",
         {70, 162, 253}},
        {"eyebrow_category",
         "eyebrow_panel_button_2",
         "eyebrow_panel",
         30,
         "eyebrow_brush",
         "eye_bro_brush_2.png",
         "eyebrow",
         {63, 37, 22}},
        {"eyeliner_category",
         "eyeliner_items_3",
         "eyeliner_panel",
         40,
         "eyeliner_brush",
         "eyeliner3.png",
         "eyeliner",
         {6, 170, 170}},
        {"lipstick_category",
         "lipstick_items_4",
         "lipstick_panel",
         50,
         "lipstick_brush",
         "lipstick_box_4.png",
         "lips",
         {249, 92, 156}},
    };
    boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        open();
        openCategory(c.category);
        pick(c.button);
        EXPECT_EQ(mu().tool_state, c.toolState);
        EXPECT_EQ(tint(c.layer), c.colour);
        EXPECT_TRUE(node(c.layer).isVisible());
        EXPECT_TRUE(node(c.tool).isVisible());
        EXPECT_EQ(sprite(c.tool).imageName(), c.toolImage);
        EXPECT_FALSE(menu(c.panel).isEnabled());

        game().down({300, 500});
        game().frames(1);
        game().move({420, 620});
        game().frames(1);
        EXPECT_EQ(node(c.tool).getPosition(), (engine::Vec2{420, 620}));
        EXPECT_TRUE(node(c.tool).isVisible());
        game().up({420, 620});
        game().frames(1);
        EXPECT_EQ(mu().tool_state, 0);
        EXPECT_FALSE(node(c.tool).isVisible());
        EXPECT_TRUE(menu(c.panel).isEnabled());
        EXPECT_EQ(tint(c.layer), c.colour);  // the colour stays on the face
    }
}

TEST_F(MakeUpSwatches, PuttingAToolAwayRestoresItsRowOfButtons) {
    open();
    mu().lipsstick_method(nullptr);
    pick("lipstick_items_4");
    EXPECT_FALSE(item("lipstick_items_4").isVisible());
    game().tap({384, 600});
    EXPECT_TRUE(item("lipstick_items_4").isVisible());

    mu().close(nullptr);
    mu().blush_method(nullptr);
    pick("blush_items_5");
    EXPECT_EQ(item("blush_items_5").imageName(), "blush_slider_5.png");
    game().tap({384, 600});
    EXPECT_EQ(item("blush_items_5").imageName(), "blush_brush_image_5.png");

    mu().close(nullptr);
    mu().eyeshadow_method(nullptr);
    pick("eye_shadow_items_7");
    EXPECT_EQ(item("eye_shadow_items_7").imageName(), "eye_shadow_7.png");
    game().tap({384, 600});
    EXPECT_EQ(item("eye_shadow_items_7").imageName(), "eye_shadow_box_pen_7.png");

    mu().close(nullptr);
    mu().eyelesh_method(nullptr);
    pick("lash_items_2");
    EXPECT_FALSE(item("lash_items_2").isVisible());
    game().tap({384, 600});
    EXPECT_TRUE(item("lash_items_2").isVisible());
}

TEST_F(MakeUpSwatches, AGuardedSwatchIgnoresATapWhoseLastTouchLayBelowIt) {
    struct Case {
        void (MakeUp::*callback)(engine::Ref*);
        const char* button;
        float guard;
        const char* layer;
    };
    const Case cases[] = {
        {&MakeUp::blush_brush_method, "blush_items_4", 80, "blush"},
        {&MakeUp::eyeshodow_brush_method, "eye_shadow_items_4", 100, "eye_shadow"},
        {&MakeUp::lipstick_brush_method, "lipstick_items_4", 100, "lips"},
        {&MakeUp::eyebro_brush_method, "eyebrow_panel_button_4", 100, "eyebrow"},
        {&MakeUp::eyeliner_brush_method, "eyeliner_items_4", 70, "eyeliner"},
    };
    boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        open();
        const Color3B before = tint(c.layer);
        choose(c.callback, c.button, c.guard - 0.5f);
        EXPECT_EQ(mu().tool_state, 0);
        EXPECT_EQ(tint(c.layer), before);
        EXPECT_TRUE(logged("x : 384.000000 y : " + std::to_string(c.guard - 0.5f)));
        choose(c.callback, c.button, c.guard);
        EXPECT_NE(mu().tool_state, 0);
        EXPECT_NE(tint(c.layer), before);
    }
    EXPECT_EQ(state::var_blush, 2);
    EXPECT_EQ(state::var_lip, 2);
    EXPECT_EQ(state::var_eyeshedow, 1);
}

// A child taps the category and then the colour, without touching the face first: the first
// tap on the swatch is taken, whatever the touch before it was.
TEST_F(MakeUpSwatches, AGuardedSwatchTakesTheFirstPlainTap) {
    struct Case {
        const char* category;
        const char* button;
        int toolState;
        const char* layer;
        Color3B colour;
    };
    const Case cases[] = {
        {"blush_category", "blush_items_4", 10, "blush", {157, 220, 178}},
        {"eye_shadow_category", "eye_shadow_items_4", 20, "eye_shadow", {211, 105, 157}},
        {"eyebrow_category", "eyebrow_panel_button_4", 30, "eyebrow", {62, 48, 21}},
        {"eyeliner_category", "eyeliner_items_4", 40, "eyeliner", {218, 107, 161}},
        {"lipstick_category", "lipstick_items_4", 50, "lips", {249, 92, 156}},
    };
    boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        open();
        openCategory(c.category);
        bringIntoView(c.button);
        ASSERT_LT(mu().last_touch.y, 70);  // the touch before lay low, or there was none
        tapOn(c.button);
        EXPECT_EQ(mu().tool_state, c.toolState);
        EXPECT_EQ(tint(c.layer), c.colour);
    }
}

// The studio's own row and panel positions, as a child's finger finds them.
TEST_F(MakeUpSwatches, TheLipsChangeOnTheFirstTapOfALipstickAfterTheCategory) {
    open();
    pageToTheLipsticks();
    game().tap({450, 100});  // the lipstick category
    game().tap({622, 81});   // lipstick 4
    EXPECT_EQ(tint("lips"), (Color3B{249, 92, 156}));
    EXPECT_EQ(state::var_lip, 2);
    EXPECT_TRUE(node("lipstick_brush").isVisible());
}

// A finger that slides along the panel onto a swatch is no choice: its last move lay low.
TEST_F(MakeUpSwatches, AFingerSlidOntoASwatchAlongThePanelChoosesNothing) {
    open();
    openCategory("lipstick_category");
    const Color3B lips = tint("lips");
    const engine::Vec2 from = centre("lipstick_items_3");
    const engine::Vec2 to = centre("lipstick_items_4");
    ASSERT_GT(to.x - from.x, 20);
    game().down(from);
    game().frames(1);
    game().move(to);
    game().frames(1);
    game().up(to);
    game().frames(1);
    EXPECT_EQ(mu().tool_state, 0);
    EXPECT_EQ(tint("lips"), lips);
    EXPECT_FALSE(node("lipstick_brush").isVisible());
}

// A tool picked in another category while the first is still in the hand: the first goes back
// where it lives and its panel answers again; only the new one follows the next stroke.
TEST_F(MakeUpSwatches, ATakenToolPutsTheOneStillInTheHandAway) {
    open();
    pageToTheLipsticks();
    game().tap({450, 100});
    game().tap({384, 600});
    game().tap({622, 81});  // lipstick 4: the lipstick is in the hand
    ASSERT_TRUE(node("lipstick_brush").isVisible());
    game().tap({622, 275});
    game().tap({175, 100});
    game().tap({560, 80});  // a blush, taken while the lipstick is out
    EXPECT_EQ(mu().tool_state, 10);
    EXPECT_FALSE(node("lipstick_brush").isVisible());
    EXPECT_TRUE(menu("lipstick_panel").isEnabled());
    EXPECT_TRUE(item("lipstick_items_4").isVisible());
    game().drag({220, 450}, {540, 450}, 12);
    EXPECT_EQ(mu().tool_state, 0);
    EXPECT_EQ(node("lipstick_brush").getPosition(), (engine::Vec2{384, 65}));
    EXPECT_FALSE(node("blush_brush").isVisible());
    EXPECT_TRUE(menu("blush_panel").isEnabled());

    // Blush, then the lash tool.
    open();
    mu().blush_method(nullptr);
    pick("blush_items_3");
    ASSERT_TRUE(node("blush_brush").isVisible());
    mu().close(nullptr);
    mu().eyelesh_method(nullptr);
    game().frames(30);
    tapOn("lash_items_2");
    EXPECT_EQ(mu().tool_state, 60);
    EXPECT_FALSE(node("blush_brush").isVisible());
    EXPECT_TRUE(menu("blush_panel").isEnabled());
    EXPECT_EQ(item("blush_items_3").getNormalImage()->imageName(), "blush_brush_image_3.png");
}

TEST_F(MakeUpSwatches, BlushAndLipstickLogTheirTagEvenWhenTheGuardStopsThem) {
    open();
    engine::Log::getInstance().clear();
    choose(&MakeUp::blush_brush_method, "blush_items_7", 10);
    choose(&MakeUp::lipstick_brush_method, "lipstick_items_9", 10);
    EXPECT_TRUE(logged("7"));
    EXPECT_TRUE(logged("9"));
    EXPECT_EQ(state::var_blush, 0);
    EXPECT_EQ(state::var_lip, 0);
}

// On the eye-shadow panel, down at y 40, the tap that picked a pen leaves the last touch low:
// a second tap straight after chooses nothing, and its release puts the first pen away.
TEST_F(MakeUpSwatches, ASecondTapOnTheLowEyeShadowPanelIsIgnored) {
    open();
    mu().eyeshadow_method(nullptr);
    pick("eye_shadow_items_2");
    ASSERT_EQ(mu().tool_state, 20);
    game().tap(centre("eye_shadow_items_3"));
    EXPECT_EQ(tint("eye_shadow"), (Color3B{70, 162, 253}));
    EXPECT_EQ(mu().tool_state, 0);
    EXPECT_FALSE(node("eye_shadow_pen").isVisible());
    EXPECT_LT(mu().last_touch.y, 100);
}

TEST_F(MakeUpSwatches, TheFirstSwatchOfBlushLipstickAndEyelinerTakesTheLayerAway) {
    struct Case {
        void (MakeUp::*callback)(engine::Ref*);
        const char* colourButton;
        const char* noneButton;
        const char* layer;
        const char* panel;
        const char* tool;
        int toolState;
        bool panelStaysEnabled;
        int* choice;
        int noneChoice;
    };
    int noChoice = 1;  // the eyeliner has no choice global
    const Case cases[] = {
        {&MakeUp::blush_brush_method, "blush_items_6", "blush_items_1", "blush", "blush_panel",
         "blush_brush", 10, true, &state::var_blush, 1},
        {&MakeUp::lipstick_brush_method, "lipstick_items_6", "lipstick_items_1", "lips",
         "lipstick_panel", "lipstick_brush", 50, true, &state::var_lip, 1},
        {&MakeUp::eyeliner_brush_method, "eyeliner_items_6", "eyeliner_items_1", "eyeliner",
         "eyeliner_panel", "eyeliner_brush", 40, false, &noChoice, 1},
    };
    boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.noneButton);
        open();
        choose(c.callback, c.colourButton, 300);
        game().tap({384, 600});
        const Color3B colour = tint(c.layer);
        ASSERT_TRUE(node(c.layer).isVisible());

        choose(c.callback, c.noneButton, 300);
        EXPECT_FALSE(node(c.layer).isVisible());
        EXPECT_EQ(tint(c.layer), colour);  // the colour stays behind, unseen
        EXPECT_EQ(mu().tool_state, c.toolState);
        EXPECT_EQ(menu(c.panel).isEnabled(), c.panelStaysEnabled);
        EXPECT_FALSE(node(c.tool).isVisible());
        EXPECT_EQ(*c.choice, c.noneChoice);

        // The stroke that follows brings nothing back onto the face.
        game().drag({300, 400}, {450, 500}, 5);
        EXPECT_FALSE(node(c.layer).isVisible());
        EXPECT_EQ(mu().tool_state, 0);
        EXPECT_TRUE(menu(c.panel).isEnabled());
    }
}

TEST_F(MakeUpSwatches, UnguardedSwatchesChangeTheFaceWhereverTheLastTouchWas) {
    open();
    mu().last_touch = {0, 0};
    (mu().*(&MakeUp::eyeball_brush_method))(&item("eye_color_panel_button_9"));
    EXPECT_EQ(tint("eye_ball"), (Color3B{1, 157, 111}));
    mu().hair_color_chnage_method(&item("hair_color_panel_button_22"));
    EXPECT_EQ(tint("hair"), (Color3B{168, 134, 221}));
    EXPECT_EQ(sprite("hair").imageName(), "hair_2.png");

    // A new style comes in its own colour, whatever colour was chosen before.
    mu().hair_brush_method(&item("hair_panel_button_3"));
    EXPECT_EQ(sprite("hair").imageName(), "hair_3.png");
    EXPECT_EQ(tint("hair"), (Color3B{105, 44, 35}));
    EXPECT_EQ(state::var_hair, 3);
    EXPECT_EQ(state::enter_makeup, 1);
    EXPECT_EQ(state::enter_dressup, 0);

    mu().hair_lash_method(&item("lash_items_4"));
    EXPECT_EQ(mu().tool_state, 60);
    EXPECT_EQ(mu().lash_color, (Color3B{218, 107, 161}));
    EXPECT_EQ(sprite("lash_brush").imageName(), "lash_box_4.png");
    EXPECT_FALSE(node("right_lashes_1").isVisible());  // nothing is painted by the tap
}

TEST_F(MakeUpSwatches, EarringsAndBandSwapTheirLayerAndTheFirstSwatchTakesItOff) {
    struct Step {
        void (MakeUp::*callback)(engine::Ref*);
        const char* button;
        int shelf;  // temp: 1 at rest, 2 while a shelf is dragged
        const char* layer;
        bool shown;
        const char* image;
        int* worn;
        int wornAfter;
    };
    const Step steps[] = {
        {&MakeUp::earing_brush_method, "earrings_panel_button_3", 1, "earring", true,
         "earing_full_3.png", &state::var_earing, 3},
        {&MakeUp::earing_brush_method, "earrings_panel_button_1", 1, "earring", false,
         "earing_full_3.png", &state::var_earing, 1},
        {&MakeUp::earing_brush_method, "earrings_panel_button_6", 2, "earring", true,
         "earing_full_6.png", &state::var_earing, 6},
        {&MakeUp::band_chnage_method, "band_panel_button_4", 1, "crown", true, "makeup_crown4.png",
         &state::var_crown, 4},
        // A tap that ends a shelf drag puts no band on.
        {&MakeUp::band_chnage_method, "band_panel_button_2", 2, "crown", true, "makeup_crown4.png",
         &state::var_crown, 4},
        {&MakeUp::band_chnage_method, "band_panel_button_1", 2, "crown", false, "makeup_crown4.png",
         &state::var_crown, 1},
        {&MakeUp::band_chnage_method, "band_panel_button_5", 1, "crown", true, "makeup_crown5.png",
         &state::var_crown, 5},
    };
    open();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        state::temp = s.shelf;
        (mu().*s.callback)(&item(s.button));
        EXPECT_EQ(node(s.layer).isVisible(), s.shown);
        EXPECT_EQ(sprite(s.layer).imageName(), s.image);
        EXPECT_EQ(*s.worn, s.wornAfter);
    }
    EXPECT_TRUE(logged("var_earing ->6"));
}

TEST_F(MakeUpSwatches, TheLashToolPaintsEveryPieceItsProbeMeetsInOneMove) {
    open();
    mu().hair_lash_method(&item("lash_items_2"));
    game().frames(1);
    // The probe works 24 left of and 103 above the finger: here it lies over right pieces 9 … 11.
    const engine::Vec2 finger{522 + 24, 640 - 103};
    game().down({finger.x, finger.y - 300});
    game().frames(1);
    game().move(finger);
    game().frames(1);
    EXPECT_EQ(node("lash_brush").getPosition(), finger);
    EXPECT_EQ(node("lash_probe").getPosition(), (engine::Vec2{522, 640}));
    const engine::Rect probe = node("lash_probe").getBoundingBox();
    int painted = 0;
    for (const char* side : {"right_lashes_", "left_lashes_"}) {
        for (int i = 1; i <= MakeUp::kLashPieces; ++i) {
            const std::string name = side + std::to_string(i);
            const bool met = node(name).getBoundingBox().intersectsRect(probe);
            EXPECT_EQ(node(name).isVisible(), met) << name;
            if (met) {
                EXPECT_EQ(tint(name), (Color3B{80, 168, 254})) << name;
                ++painted;
            }
        }
    }
    EXPECT_GE(painted, 3);
    EXPECT_FALSE(node("right_lashes_15").isVisible());
    EXPECT_FALSE(node("left_lashes_9").isVisible());

    // A piece painted once takes the new colour when the probe passes it again.
    game().up(finger);
    game().frames(1);
    mu().hair_lash_method(&item("lash_items_5"));
    game().frames(1);
    strokeOnto(finger);
    EXPECT_EQ(tint("right_lashes_9"), (Color3B{254, 171, 48}));
}

TEST_F(MakeUpSwatches, TouchesWithoutAToolOnlyKeepTrackOfWhereTheFingerIs) {
    open();
    const engine::Color3B lips = tint("lips");
    game().down({200, 700});
    game().frames(1);
    EXPECT_EQ(node("touch_marker").getPosition(), (engine::Vec2{200, 700}));
    EXPECT_EQ(mu().current_touch, (engine::Vec2{200, 700}));
    EXPECT_EQ(mu().last_touch, (engine::Vec2{0, 0}));  // a touch beginning leaves it
    game().move({250, 650});
    game().frames(1);
    EXPECT_EQ(mu().last_touch, (engine::Vec2{250, 650}));
    game().up({260, 640});
    game().frames(1);
    EXPECT_EQ(node("touch_marker").getPosition(), (engine::Vec2{260, 640}));
    EXPECT_EQ(mu().current_touch, (engine::Vec2{260, 640}));
    EXPECT_EQ(mu().last_touch, (engine::Vec2{260, 640}));
    EXPECT_TRUE(logged("x : 260.000000 y : 640.000000"));
    EXPECT_EQ(mu().tool_state, 0);
    EXPECT_EQ(tint("lips"), lips);
    for (const char* tool : {"blush_brush", "eye_shadow_pen", "eyebrow_brush", "eyeliner_brush",
                             "lipstick_brush", "lash_brush"}) {
        EXPECT_FALSE(node(tool).isVisible()) << tool;
        EXPECT_EQ(node(tool).getPosition(), (engine::Vec2{384, 65})) << tool;
    }
}

}  // namespace
}  // namespace pelindra::testing
