#include <filesystem>
#include <vector>

#include "HairSalonFixture.h"
#include "ScenePicture.h"
#include "engine/assets/Image.h"
#include "engine/base/Log.h"
#include "engine/nodes/ParticleSystem.h"

namespace pelindra::testing {
namespace {

using HairSalonScene = HairSalonFixture;

TEST_F(HairSalonScene, EveryNodeStandsWhereTheLayoutPutsIt) {
    struct Row {
        const char* name;
        const char* image;
        engine::Vec2 pos;
        int z;
        bool visible;
        int opacity;
        float rotation;
    };
    const Row rows[] = {
        {"back_background", "hairsalon_bg2.png", {384, 512}, -1, true, 255, 0},
        {"front_background", "haisalon_bg1.png", {384, 512}, -1, true, 255, 0},
        {"right_back", "right_hairstyleback1_ipad.png", {261, 330}, 0, true, 255, 0},
        {"left_back", "left_hairstyleback1_ipad.png", {499, 330}, 0, true, 255, 0},
        {"character", "hair_sallon_character_ipad.png", {384, 409.6f}, 0, true, 255, 0},
        {"close_button", "close_btn.png", {2000, 2000}, 25, true, 255, 0},
        {"eyes_open", "hair_sallon_eye_ipad.png", {379, 635}, 0, true, 255, 0},
        {"eyes_closed", "hair_sallon_eye_close_ipad.png", {379, 635}, 0, false, 255, 0},
        {"shelf", "shelf.png", {384, 512}, 1, true, 255, 0},
        {"scissors", "Hairwash_sciccer.png", {2000, 2000}, 30, true, 255, 0},
        {"single_braid_tool", "single.png", {2000, 2000}, 30, true, 255, 0},
        {"spray_probe", "Hairwash_waterdrop.png", {2000, 2000}, 30, false, 255, 0},
        {"brush", "Hairwash_hairbrush.png", {2000, 2000}, 30, true, 255, 0},
        {"shower", "Hairwash_shower.png", {2000, 2000}, 13, true, 255, 0},
        {"water_drops_1", "water5.png", {2000, 2000}, 11, true, 255, 90},
        {"water_drops_4", "water5.png", {2000, 2000}, 11, true, 255, 6},
        {"shampoo_foam_1", "bubble5_ipad.png", {346, 890}, 12, true, 0, 0},
        {"shampoo_foam_3", "bubble3_ipad.png", {562, 550}, 12, true, 0, 0},
        {"conditioner_foam_1", "condisnr_bbl_ipad.png", {346, 890}, 12, true, 0, 90},
        {"conditioner_foam_3", "condisnr_bbl_ipad.png", {562, 550}, 12, true, 0, 185},
        {"tonic_cream_1", "tonic_cream3_ipad.png", {358, 870}, 12, true, 0, 0},
        {"shampoo_bottle", "Hairwash_Shampoo.png", {2000, 2000}, 12, true, 255, 0},
        {"conditioner_lather", "conditioner10_ipad.png", {2000, 2000}, 12, true, 255, 0},
        {"towel", "Hairwash_towel.png", {2000, 2000}, 12, true, 255, 0},
        {"big_roller", "bigroller.png", {2000, 2000}, 12, true, 255, 90},
        {"head_target", "Hairwash_Shampoo.png", {330, 930}, 20, false, 255, 90},
        {"shine_1", "shinehair2_ipad.png", {254, 811}, 11, false, 40, 0},
        {"shine_2", "shinehair3_ipad.png", {203, 452}, 10, false, 30, 0},
        {"shine_4", "shinehair4_ipad.png", {574, 401}, 10, false, 30, 0},
        {"left_roll_overlay", "left_bigrollhair11_ipad.png", {545, 610}, -1, false, 255, 0},
        {"right_roll_overlay", "bigrollhair4_ipad.png", {220, 615}, -1, false, 255, 0},
        {"right_crown", "up_right_back_hair.png", {290, 854}, 6, true, 255, 0},
        {"left_crown", "up_left_back_hair.png", {446, 870}, 6, true, 255, 0},
        {"right_braid", "choti_right_1.png", {240, 475}, 10, false, 255, 0},
        {"left_braid", "choti_left1_ipad.png", {456, 482}, 10, false, 255, 0},
        {"right_top", "hairstyle3_ipad.png", {208, 678}, 10, true, 255, 0},
        {"right_middle", "hairstyle6_ipad.png", {224, 625}, 9, true, 255, 0},
        {"right_bottom", "hairstyle13_ipad.png", {211, 510}, 8, true, 255, 0},
        {"left_top", "left_hairstyle3_ipad.png", {484, 684}, 10, true, 255, 0},
        {"left_middle", "left_hairstyle010_ipad.png", {540, 615}, 9, true, 255, 0},
        {"left_bottom", "left_hairstyle11_ipad.png", {540, 510}, 8, true, 255, 0},
        {"right_top_marker", "Icon@2x.png", {222, 751}, 11, false, 255, 0},
        {"right_back_marker", "Icon-Small.png", {309, 386}, 11, false, 255, 0},
        {"left_bottom_marker", "Icon@2x.png", {585, 312}, 11, false, 255, 0},
        {"left_back_marker", "Icon-Small.png", {459, 390}, 11, false, 255, 0},
    };
    boot();
    state::hair_r = 90;
    state::hair_g = 60;
    state::hair_b = 30;
    hair_sallon& s = open();
    for (const Row& r : rows) {
        expectPlaced({r.name, r.image, r.pos, r.z, r.visible}, 0.01f);
        EXPECT_EQ(node(r.name).getOpacity(), r.opacity) << r.name;
        EXPECT_FLOAT_EQ(node(r.name).getRotation(), r.rotation) << r.name;
    }
    // The back pieces are made before the princess at her z, so they are drawn behind her.
    const auto& children = s.getChildren();
    const auto indexOf = [&](const std::string& name) {
        return std::find(children.begin(), children.end(), &node(name)) - children.begin();
    };
    EXPECT_LT(indexOf("right_back"), indexOf("character"));
    EXPECT_LT(indexOf("left_back"), indexOf("character"));
    EXPECT_FLOAT_EQ(node("water_drops_2").getScaleX(), 0.6f);
    EXPECT_FLOAT_EQ(node("water_drops_4").getScaleY(), 1.0f);
    EXPECT_EQ(node("shower").getAnchorPoint(), (engine::Vec2{1, 1}));
    EXPECT_EQ(node("towel").getAnchorPoint(), (engine::Vec2{1, 1}));
    EXPECT_FLOAT_EQ(node("right_top_marker").getScaleY(), 1.8f);
    EXPECT_FLOAT_EQ(node("left_back_marker").getScaleY(), 1.8f);
    EXPECT_EQ(dynamic_cast<engine::Label&>(node("too_short_label")).getString(),
              "sorry your hair is too short");
    EXPECT_TRUE(offStage("too_short_label"));

    // Every hair node starts dark; the carried-over hair colour is dropped.
    for (const char* hair :
         {"right_top", "right_middle", "right_bottom", "right_back", "left_top", "left_middle",
          "left_bottom", "left_back", "left_roll_overlay", "right_roll_overlay", "right_crown",
          "left_crown", "right_braid", "left_braid"})
        EXPECT_TRUE(tinted(hair, kDark)) << hair;
    EXPECT_EQ(state::hair_r + state::hair_g + state::hair_b, 0);
    for (int piece = 0; piece < hair_sallon::kPieces; ++piece) {
        EXPECT_EQ(s.hair_length[piece], hair_sallon::kLong);
        EXPECT_EQ(s.hair_style[piece], hair_sallon::kPlain);
    }

    auto& water = dynamic_cast<engine::ParticleSystem&>(node("shower_partical_1"));
    EXPECT_EQ(water.getTotalParticles(), 3000u);
    EXPECT_EQ(water.imageName(), "Hairwash_waterdrop.png");
    EXPECT_FLOAT_EQ(water.getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(water.getPositionY(), 51200);

    // The tool shelf sprang back to the window's left edge; the colour shelf waits hidden.
    EXPECT_NEAR(node("slidingLayer_hairsallon").getPositionX(), 0, 0.01);
    EXPECT_FLOAT_EQ(node("slidingLayer_hairsallon").getPositionY(), -5);
    EXPECT_FALSE(shown("slidingLayer_color"));
    EXPECT_FALSE(dynamic_cast<engine::Layer&>(node("slidingLayer_color")).isTouchEnabled());
    EXPECT_EQ(node("tool_panel").getChildren().size(), 13u);
    EXPECT_EQ(image("colour_button"), "21.png");
    EXPECT_EQ(node("colour_panel").getChildren().size(), 23u);
    EXPECT_EQ(node("swatch_17").getTag(), 17);
    EXPECT_EQ(image("swatch_17"), "17.png");
}

TEST_F(HairSalonScene, PublishesItsShelvesAndWaterAndTakesThemBackWhenItGoes) {
    open();
    ASSERT_NE(state::slidingLayer_hairsallon, nullptr);
    EXPECT_EQ(state::slidingLayer_hairsallon, &node("slidingLayer_hairsallon"));
    EXPECT_EQ(state::slidingLayer_color, &node("slidingLayer_color"));
    EXPECT_EQ(state::shower_partical_1, &node("shower_partical_1"));

    // A second salon built over the first keeps its own: the first one's leaving clears nothing.
    const SlidingLayer* first = state::slidingLayer_hairsallon;
    open();
    EXPECT_NE(state::slidingLayer_hairsallon, first);
    EXPECT_EQ(state::slidingLayer_hairsallon, &node("slidingLayer_hairsallon"));
    EXPECT_EQ(state::shower_partical_1, &node("shower_partical_1"));

    ASSERT_TRUE(game().openScene("HelloWorld"));
    game().frames(2);
    EXPECT_EQ(state::slidingLayer_hairsallon, nullptr);
    EXPECT_EQ(state::slidingLayer_color, nullptr);
    EXPECT_EQ(state::shower_partical_1, nullptr);
    EXPECT_TRUE(dump()["globals"]["slidingLayer_hairsallon"].is_null());
}

TEST_F(HairSalonScene, CornerMenuUnfoldsToItsSlotsAndFoldsBack) {
    open();
    struct Slot {
        const char* menu;
        engine::Vec2 unfolded;
        int z;
    };
    // The column runs down from the settings button at (69, 819) in steps of 100, from 719 to 219.
    // reset_menu alone goes sideways, 115 points to the right.
    const Slot slots[] = {{"home_menu", {69, 719}, 20},   {"more_menu", {69, 619}, 20},
                          {"sound_menu", {69, 519}, 20},  {"makeover_menu", {69, 419}, 20},
                          {"makeup_menu", {69, 319}, 20}, {"dressup_menu", {69, 219}, 20},
                          {"reset_menu", {184, 819}, 200}};
    game().tap({69, 819});
    // The positions are compared exactly, so the unfolding must have finished by now.
    game().wait(0.4f);
    for (const Slot& s : slots) {
        SCOPED_TRACE(s.menu);
        EXPECT_EQ(pos(s.menu), s.unfolded);
        EXPECT_EQ(node(s.menu).getLocalZOrder(), s.z);
    }
    // The button that folds and unfolds the rest does not move, which is why the same point is
    // tapped again to close the menu.
    EXPECT_EQ(pos("settings_menu"), (engine::Vec2{69, 819}));
    EXPECT_EQ(node("settings_menu").getLocalZOrder(), 200);
    game().tap({69, 819});
    game().wait(0.4f);
    for (const Slot& s : slots) EXPECT_EQ(pos(s.menu), (engine::Vec2{69, 819})) << s.menu;
}

TEST_F(HairSalonScene, EachCornerButtonLeadsWhereItShould) {
    struct Case {
        engine::Vec2 button;  // unfolded
        int* flag;            // raised on the way through the loading screen
        const char* scene;    // running after the tap
    };
    const Case cases[] = {
        {{69, 419}, &state::three_mo, "Loading_screen"},
        {{69, 319}, &state::two_mk, "Loading_screen"},
        {{69, 219}, &state::four_d, "Loading_screen"},
        {{184, 819}, &state::one_h, "Loading_screen"},
        {{69, 719}, nullptr, "HelloWorld"},
        {{69, 619}, nullptr, "Level_selection"},
    };
    boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        open();
        game().tap({69, 819});
        game().wait(0.4f);
        game().tap(c.button);
        game().frames(2);
        if (c.flag) {
            EXPECT_EQ(dump()["scene"], "Loading_screen");
            EXPECT_EQ(*c.flag, 1);
        } else {
            EXPECT_EQ(dump()["scene"], c.scene);
        }
        state::three_mo = state::two_mk = state::four_d = state::one_h = 0;
    }
    open();
    game().back();
    game().frames(2);
    EXPECT_EQ(dump()["scene"], "Level_selection");
    EXPECT_TRUE(logged("Tested OK"));
}

// Leaving for another activity saves the hair; without a renderer there is nothing to save.
TEST_F(HairSalonScene, LeavingWithoutARendererSavesNothingAndSaysSo) {
    open();
    salon().makeoverview(nullptr);
    game().frames(2);
    EXPECT_EQ(dump()["scene"], "Loading_screen");
    EXPECT_EQ(state::three_mo, 1);
    EXPECT_FALSE(std::filesystem::exists(data_ / "screeshot.png"));
    EXPECT_TRUE(logged("RenderTexture::saveToFile: no renderer, \"screeshot.png\" not saved"));
}

// The picture holds the hair and, leaving for the dress-up room only, the scissors in hand.
TEST_F(HairSalonScene, ThePictureHoldsTheFrontHairAndTheScissorsOnlyOnTheWayToDressUp) {
    struct Case {
        void (hair_sallon::*leave)(engine::Ref*);
        bool scissorsInPicture;
    };
    const Case cases[] = {{&hair_sallon::dressupview, true},
                          {&hair_sallon::makeupview, false},
                          {&hair_sallon::makeoverview, false}};
    BOOT_DRAWING_OR_SKIP();
    for (const Case& c : cases) {
        open();
        salon().touch_point = {384, 600};
        salon().sciccer_method(nullptr);
        // Out on the floor, away from all hair: the scissors stay where the finger lifts.
        game().drag({660, 250}, {650, 240}, 3);
        ASSERT_EQ(salon().scissors_held, 1);
        (salon().*c.leave)(nullptr);
        game().frames(2);
        engine::Image picture;
        ASSERT_TRUE(picture.initWithImageFile((data_ / "screeshot.png").string()));
        ASSERT_EQ(picture.width(), 768);
        ASSERT_EQ(picture.height(), 1024);
        const auto alphaAt = [&](int x, int y) {
            return picture.rgba()[(static_cast<std::size_t>(1024 - 1 - y) * 768 + x) * 4 + 3];
        };
        EXPECT_EQ(alphaAt(650, 240) > 0, c.scissorsInPicture);
        EXPECT_GT(alphaAt(208, 678), 0);  // right_top
        EXPECT_GT(alphaAt(290, 900), 0);  // right_crown
        EXPECT_EQ(alphaAt(384, 300), 0);  // the princess is not in it
        EXPECT_EQ(alphaAt(261, 120), 0);  // nor the back hair, below the front pieces
        std::filesystem::remove(data_ / "screeshot.png");
    }
}

}  // namespace
}  // namespace pelindra::testing
