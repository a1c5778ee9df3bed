#include <array>
#include <string>

#include "MakeUpFixture.h"
#include "engine/base/Log.h"

namespace pelindra::testing {
namespace {

using engine::Color3B;

class MakeUpLook : public MakeUpFixture {
  protected:
    // Packs three globals into one array, so that a single check compares the whole colour and
    // prints all three parts when it fails.
    static std::array<int, 3> carried(const int& r, const int& g, const int& b) {
        return {r, g, b};
    }
    // Runs a swatch callback as its button would, after a poke high on the face.
    void choose(void (MakeUp::*callback)(engine::Ref*), const std::string& button) {
        // The callback runs without a real tap on the button, so the touch it finds is set by
        // hand. The tap at the end empties the hand, so that the next choice starts without an
        // armed tool.
        mu().last_touch = {384, 600};
        (mu().*callback)(&item(button));
        game().frames(1);
        game().tap({384, 600});  // the stroke that puts the tool away
    }
    // The two frames let the change of scene take place before a test reads the scene's name or
    // opens the studio again.
    void leaveForDressUp() {
        mu().dressupview(nullptr);
        game().frames(2);
    }
};

TEST_F(MakeUpLook, LeavingUntouchedHandsOnTheStartTints) {
    open();
    leaveForDressUp();
    EXPECT_EQ(carried(state::lip_r, state::lip_g, state::lip_b), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(carried(state::blush_r, state::blush_g, state::blush_b),
              (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(carried(state::eye_r, state::eye_g, state::eye_b),
              (std::array<int, 3>{150, 150, 150}));
    EXPECT_EQ(carried(state::eyebrow_r, state::eyebrow_g, state::eyebrow_b),
              (std::array<int, 3>{35, 16, 2}));
    EXPECT_EQ(carried(state::eyeshedow_r, state::eyeshedow_g, state::eyeshedow_b),
              (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(carried(state::eyeliner_r, state::eyeliner_g, state::eyeliner_b),
              (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(carried(state::eyelesh_r, state::eyelesh_g, state::eyelesh_b),
              (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(carried(state::hair_r, state::hair_g, state::hair_b),
              (std::array<int, 3>{255, 255, 255}));
    EXPECT_TRUE(logged("crown 1"));
    EXPECT_EQ(state::four_d, 1);
    EXPECT_EQ(dump()["scene"], "Loading_screen");
}

TEST_F(MakeUpLook, EveryPickedColourComesBackOnTheNextVisit) {
    open();
    choose(&MakeUp::lipstick_brush_method, "lipstick_items_4");
    choose(&MakeUp::blush_brush_method, "blush_items_2");
    choose(&MakeUp::eyeshodow_brush_method, "eye_shadow_items_5");
    choose(&MakeUp::eyeliner_brush_method, "eyeliner_items_7");
    choose(&MakeUp::eyebro_brush_method, "eyebrow_panel_button_4");
    mu().eyeball_brush_method(&item("eye_color_panel_button_8"));
    mu().hair_color_chnage_method(&item("hair_color_panel_button_6"));
    leaveForDressUp();
    EXPECT_EQ(carried(state::lip_r, state::lip_g, state::lip_b),
              (std::array<int, 3>{249, 92, 156}));
    EXPECT_EQ(carried(state::blush_r, state::blush_g, state::blush_b),
              (std::array<int, 3>{171, 108, 67}));
    EXPECT_EQ(carried(state::eyeshedow_r, state::eyeshedow_g, state::eyeshedow_b),
              (std::array<int, 3>{253, 168, 41}));
    EXPECT_EQ(carried(state::eyeliner_r, state::eyeliner_g, state::eyeliner_b),
              (std::array<int, 3>{209, 19, 161}));
    EXPECT_EQ(carried(state::eyebrow_r, state::eyebrow_g, state::eyebrow_b),
              (std::array<int, 3>{62, 48, 21}));
    EXPECT_EQ(carried(state::eye_r, state::eye_g, state::eye_b), (std::array<int, 3>{6, 170, 1}));
    EXPECT_EQ(carried(state::hair_r, state::hair_g, state::hair_b),
              (std::array<int, 3>{75, 75, 75}));

    open();
    const struct {
        const char* layer;
        Color3B colour;
    } back[] = {{"lips", {249, 92, 156}},       {"blush", {171, 108, 67}},
                {"eye_shadow", {253, 168, 41}}, {"eyeliner", {209, 19, 161}},
                {"eyebrow", {62, 48, 21}},      {"eye_ball", {6, 170, 1}},
                {"hair", {75, 75, 75}}};
    for (const auto& b : back) {
        EXPECT_TRUE(node(b.layer).isVisible()) << b.layer;
        EXPECT_EQ(tint(b.layer), b.colour) << b.layer;
    }
}

TEST_F(MakeUpLook, NoBlushAndNoLipstickWipeTheCarriedColour) {
    open();
    choose(&MakeUp::lipstick_brush_method, "lipstick_items_4");
    choose(&MakeUp::blush_brush_method, "blush_items_2");
    leaveForDressUp();
    open();
    choose(&MakeUp::lipstick_brush_method, "lipstick_items_1");
    choose(&MakeUp::blush_brush_method, "blush_items_1");
    leaveForDressUp();
    EXPECT_EQ(state::var_lip, 1);
    EXPECT_EQ(state::var_blush, 1);
    EXPECT_EQ(carried(state::lip_r, state::lip_g, state::lip_b), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(carried(state::blush_r, state::blush_g, state::blush_b),
              (std::array<int, 3>{0, 0, 0}));
    open();
    EXPECT_FALSE(node("lips").isVisible());
    EXPECT_FALSE(node("blush").isVisible());
}

TEST_F(MakeUpLook, AHiddenEyelinerStillHandsOnItsColour) {
    open();
    choose(&MakeUp::eyeliner_brush_method, "eyeliner_items_3");
    choose(&MakeUp::eyeliner_brush_method, "eyeliner_items_1");
    ASSERT_FALSE(node("eyeliner").isVisible());
    leaveForDressUp();
    EXPECT_EQ(carried(state::eyeliner_r, state::eyeliner_g, state::eyeliner_b),
              (std::array<int, 3>{6, 170, 170}));
    open();
    EXPECT_TRUE(node("eyeliner").isVisible());
}

// Only right piece 15 tells the dress-up room what colour the lashes are.
TEST_F(MakeUpLook, TheLashColourTravelsOnlyWithRightPieceFifteen) {
    struct Case {
        const char* aimAt;  // the piece the probe is put over
        std::array<int, 3> carriedOver;
        bool allShownNextVisit;
    };
    const Case cases[] = {{"right_lashes_9", {0, 0, 0}, false},
                          {"right_lashes_15", {254, 198, 163}, true}};
    boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aimAt);
        state::eyelesh_r = state::eyelesh_g = state::eyelesh_b = 0;
        open();
        mu().hair_lash_method(&item("lash_items_9"));
        game().frames(1);
        const engine::Vec2 piece = node(c.aimAt).getPosition();
        const engine::Vec2 finger{piece.x + 24, piece.y - 103};
        strokeOnto(finger);
        ASSERT_TRUE(node(c.aimAt).isVisible());
        leaveForDressUp();
        EXPECT_EQ(carried(state::eyelesh_r, state::eyelesh_g, state::eyelesh_b), c.carriedOver);
        open();
        EXPECT_EQ(node("left_lashes_1").isVisible(), c.allShownNextVisit);
        EXPECT_EQ(node("right_lashes_18").isVisible(), c.allShownNextVisit);
    }
}

TEST_F(MakeUpLook, AStyleChosenAfterAColourHandsOnTheStylesColour) {
    open();
    mu().hair_color_chnage_method(&item("hair_color_panel_button_6"));
    mu().hair_brush_method(&item("hair_panel_button_3"));
    leaveForDressUp();
    EXPECT_EQ(carried(state::hair_r, state::hair_g, state::hair_b),
              (std::array<int, 3>{105, 44, 35}));
    EXPECT_EQ(state::var_hair, 3);
}

TEST_F(MakeUpLook, TheBandTakenOffComesBackAsCrownOneNextTime) {
    open();
    mu().band_chnage_method(&item("band_panel_button_3"));
    mu().band_chnage_method(&item("band_panel_button_1"));
    leaveForDressUp();
    EXPECT_EQ(state::var_crown, 1);
    EXPECT_TRUE(logged("crown 1"));
    open();
    EXPECT_EQ(sprite("crown").imageName(), "makeup_crown1.png");
}

TEST_F(MakeUpLook, OtherWaysOutWriteNoColours) {
    struct Way {
        const char* name;
        void (*leave)(MakeUp&, driver::Driver&);
        const char* scene;
        int* flag;
    };
    const Way ways[] = {
        {"home", [](MakeUp& m, driver::Driver&) { m.home(nullptr); }, "HelloWorld", nullptr},
        {"more", [](MakeUp& m, driver::Driver&) { m.more(nullptr); }, "Level_selection", nullptr},
        {"makeover", [](MakeUp& m, driver::Driver&) { m.makeoverview(nullptr); }, "Loading_screen",
         &state::three_mo},
        {"back key", [](MakeUp&, driver::Driver& d) { d.back(); }, "Level_selection", nullptr},
    };
    boot();
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        open();
        choose(&MakeUp::lipstick_brush_method, "lipstick_items_5");
        mu().eyeball_brush_method(&item("eye_color_panel_button_2"));
        w.leave(mu(), game());
        game().frames(2);
        EXPECT_EQ(dump()["scene"], w.scene);
        if (w.flag) {
            EXPECT_EQ(*w.flag, 1);
        }
        EXPECT_EQ(state::var_lip, 2);  // the choice was written by the tap
        EXPECT_EQ(carried(state::lip_r, state::lip_g, state::lip_b), (std::array<int, 3>{0, 0, 0}));
        EXPECT_EQ(carried(state::eye_r, state::eye_g, state::eye_b), (std::array<int, 3>{0, 0, 0}));
        EXPECT_EQ(state::four_d, 0);
        if (w.flag) *w.flag = 0;
    }
    EXPECT_TRUE(logged("Tested OK"));
}

}  // namespace
}  // namespace pelindra::testing
