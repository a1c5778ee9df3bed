#include <vector>

#include "MakeOverFixture.h"
#include "engine/base/Log.h"

namespace pelindra::testing {
namespace {

using MakeOverScene = MakeOverFixture;

TEST_F(MakeOverScene, EveryNodeStandsWhereTheLayoutPutsIt) {
    struct Row {
        const char* name;
        const char* image;
        engine::Vec2 pos;
        int z;
        bool visible;
        int opacity;
    };
    const Row rows[] = {
        {"background", "makeover_bg1.JPG", {384, 512}, 0, true, 255},
        {"character", "makeover_CHARACTER.png", {384, 512}, 0, true, 255},
        {"lips", "makeover_lips.png", {383, 317}, 10, true, 255},
        {"eyebrows", "make_over_eyebro.png", {390, 700}, 10, true, 255},
        {"eyes", "eye_witheyeball.png", {403, 502}, 10, true, 255},
        {"mask_layer", "mask1_ipad.png", {384, 512}, 0, true, 0},
        {"dust_1", "dust_1.png", {384, 512}, 0, true, 50},
        {"dust_2", "dust_2.png", {384, 512}, 0, true, 255},
        {"nose_dots", "nose_dot.png", {384, 440}, 20, true, 255},
        {"blackhead_remover", "blackheadremovernose.png", {384, 1111}, 20, false, 255},
        {"film_blower", "plastic_blower.png", {384, 550}, 10, false, 255},
        {"cap", "MakeOver_cap.png", {384, 812}, 10, true, 255},
        {"shelf", "shelf.png", {384, 512}, 10, true, 255},
        {"plucker_probe", "Icon-Small.png", {384, 440}, 20, false, 255},
        {"nose_clock", "clock.png", {645, 899}, 20, false, 255},
        {"nose_clock_hand", "clock_second.png", {643, 875}, 20, false, 255},
        {"steamer", "steam.png", {643, 875}, 20, false, 255},
        {"pimple_tool", "pimple_Full.png", {643, 875}, 50, false, 255},
        {"pimple_probe", "Icon-Small.png", {643, 875}, 20, false, 255},
        {"right_dark_circle", "right_drak.png", {546, 555}, 20, true, 255},
        {"left_dark_circle", "left_dark.png", {233, 555}, 20, true, 255},
        {"iron_roll", "iroll.png", {643, 875}, 20, false, 255},
        {"iron_roll_probe", "Icon-Small.png", {643, 875}, 20, false, 255},
        {"white_pimples_1", "piple.png", {178, 473}, 20, true, 255},
        {"white_pimples_10", "piple.png", {518, 787}, 20, true, 255},
        {"red_pimples_1", "red_piple.png", {250, 756}, 20, true, 255},
        {"red_pimples_9", "red_piple.png", {362, 241}, 20, true, 255},
        {"left_hairs_1", "leftsideeyebro1_ipad.png", {206, 743}, 20, true, 255},
        {"left_hairs_7", "leftsideeyebro7_ipad.png", {339, 719}, 20, true, 255},
        {"right_hairs_1", "rightsideeyebro1_ipad.png", {455, 708}, 20, true, 255},
        {"right_hairs_6", "rightsideeyebro6_ipad.png", {568, 734}, 20, true, 255},
        {"water_drops_1", "drop_1.png", {219, 415}, 20, true, 0},
        {"water_drops_5", "drop_5.png", {373, 776}, 20, true, 0},
        {"bottles_1", "Mask1_bottle.png", {115, 95250}, 20, true, 255},
        {"brushes_3", "maske_brush3.png", {75, 40250}, 20, true, 255},
        {"towels_2", "towel.png", {350, -80250}, 20, true, 255},
        {"showers_2", "shower.png", {677, -250122}, 20, true, 255},
        {"kakdi_1", "kakdi.png", {230, 59215}, 20, true, 255},
        {"kakdi_2", "kakdi.png", {540, 52295}, 20, true, 255},
        {"kakdi_clock", "clock.png", {645, 899}, 20, false, 255},
        {"kakdi_clock_hand", "clock_second.png", {643, 875}, 20, false, 255},
        {"dark_lips", "lips_dark.png", {381, 369}, 20, true, 255},
        {"dark_lips_mask", "dark_mask.png", {381, 369}, 20, true, 0},
        {"dark_lips_remover", "dark_remove_mask.png", {381, 369}, 20, false, 255},
    };
    open();
    for (const Row& row : rows) {
        expectPlaced({row.name, row.image, row.pos, row.z, row.visible});
        EXPECT_EQ(sprite(row.name).getOpacity(), row.opacity) << row.name;
    }
    EXPECT_FLOAT_EQ(sprite("eyes").getScaleX(), 1.3f);
    EXPECT_FLOAT_EQ(sprite("eyes").getScaleY(), 1.3f);
    EXPECT_EQ(sprite("nose_clock_hand").getAnchorPoint(), (engine::Vec2{0.5f, 0}));
    EXPECT_EQ(sprite("brushes_1").getRotation(), 90);
    EXPECT_GT(sprite("plucker").getNumberOfRunningActions(), 0u);  // snapping for ever
    EXPECT_FALSE(node("close_menu").isVisible());
    EXPECT_EQ(node("close_menu").getLocalZOrder(), 100);
    for (const char* name : {"steam_smoke", "shower_water_1", "shower_water_3"})
        EXPECT_EQ(node(name).getLocalZOrder(), 4500) << name;
    EXPECT_FALSE(node("steam_smoke").isVisible());
    EXPECT_EQ(node("shower_water_2").getScale(), 0.5f);
    EXPECT_EQ(node("plastic_film").getLocalZOrder(), 9);
    EXPECT_FALSE(node("plastic_film").isVisible());
}

TEST_F(MakeOverScene, ToolShelfHoldsElevenButtonsInOrderWithOnlyTheFirstPageOnScreen) {
    open();
    // The order in which the buttons are children of the panel, which is also their order from
    // left to right.
    const char* order[] = {
        "Mask3_bottle.png", "blackheadremovernose.png", "Mask2_bottle.png",    "Eye-Plucer1.png",
        "steam.png",        "pimple_Smallsize.png",     "iroll.png",           "Mask1_bottle.png",
        "plate1_ipad.png",  "plastic_blower.png",       "dark_remove_mask.png"};
    engine::Node& panel = node("tool_panel");
    EXPECT_EQ(panel.getPosition(), (engine::Vec2{1700, 80}));
    EXPECT_EQ(panel.getContentSize(), (engine::Size{3600, 60}));
    // Has to stop the test on a mismatch, because the loop indexes the children by this count.
    ASSERT_EQ(panel.getChildrenCount(), std::size(order));
    float previousRight = -1e9f;
    for (std::size_t i = 0; i < std::size(order); ++i) {
        auto* button = dynamic_cast<engine::MenuItemImage*>(panel.getChildren()[i]);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->imageName(), order[i]);
        const engine::Rect box = button->getBoundingBox();
        if (i > 0) {
            // The gap is measured from edge to edge, so it stays 85 however wide the pictures are.
            // The first button has no neighbour on its left and is skipped.
            EXPECT_FLOAT_EQ(box.minX() - previousRight, 85) << order[i];
        }
        previousRight = box.maxX();
    }
    // Page 1: the third bottle, the blackhead remover and the second bottle are on screen.
    for (const char* name : {"bottle_3_button", "nose_button", "bottle_2_button"})
        EXPECT_LT(centre(name).x, 768) << name;
    // 768 is the screen's right edge, so the fourth button waits for a later page.
    EXPECT_GT(centre("plucker_button").x, 768);
}

TEST_F(MakeOverScene, AFreshSceneNeverCompletes) {
    open();
    EXPECT_FALSE(mo().everythingClean());
    // Longer than the two seconds the finale takes, so a scene that had wrongly finished would
    // have left by now.
    game().wait(3);
    EXPECT_FALSE(logged("Done all"));
    EXPECT_EQ(dump()["scene"], "MakeOver");
    EXPECT_TRUE(mo().isTouchEnabled());
}

TEST_F(MakeOverScene, TheLoadingScreenOpensItWhenTheMakeoverWasChosen) {
    boot();
    state::three_mo = 1;
    ASSERT_TRUE(game().openScene("Loading_screen"));
    game().wait(1.1f);
    EXPECT_EQ(dump()["scene"], "MakeOver");
    EXPECT_EQ(state::three_mo, 0);
}

// Page p rests at 1700 - 400 * (p - 1), so page 1 is at 1700 and page 8 at -1100. Reaching an end
// does not hide the button; a further press there does.
TEST_F(MakeOverScene, PagingWalksEightPagesAndHidesAButtonOnlyWhenPressedAtTheEnd) {
    open();
    EXPECT_FALSE(item("pre_item").isVisible());
    for (int press = 1; press <= 7; ++press) {
        game().tap(centre("next_item"));
        // Gives the slide time to finish before the position is read.
        game().frames(40);
        EXPECT_EQ(mo().panel_page, press + 1);
        EXPECT_FLOAT_EQ(node("tool_panel").getPositionX(), 1700 - 400 * press);
        EXPECT_TRUE(item("pre_item").isVisible());
    }
    // Seven presses have led to page 8, yet the button is still offered.
    EXPECT_TRUE(item("next_item").isVisible());
    game().tap(centre("next_item"));  // the eighth press, at the last page
    game().frames(40);
    EXPECT_EQ(mo().panel_page, 8);
    // The press that finds no further page hides and disables the button, and the panel stays
    // where it was.
    EXPECT_FALSE(item("next_item").isVisible());
    EXPECT_FALSE(item("next_item").isEnabled());
    EXPECT_FLOAT_EQ(node("tool_panel").getPositionX(), 1700 - 2800);
    EXPECT_TRUE(logged("var_next 8"));

    // Stepping back from the last page brings the hidden button back.
    game().tap(centre("pre_item"));
    game().frames(40);
    EXPECT_EQ(mo().panel_page, 7);
    EXPECT_TRUE(item("next_item").isVisible());
    EXPECT_FLOAT_EQ(node("tool_panel").getPositionX(), 1700 - 2400);
}

// Slides overlap here. Had each one started from wherever the panel happened to be, it would stop
// short; the target comes out as for separate presses, 1700 - 3 * 400 = 500.
TEST_F(MakeOverScene, PressesDuringTheSlideStillEndOnThePagesRestingPlace) {
    open();
    for (int press = 0; press < 3; ++press) game().tap(centre("next_item"));  // 6 frames apart
    EXPECT_EQ(mo().panel_page, 4);
    game().frames(40);
    EXPECT_FLOAT_EQ(node("tool_panel").getPositionX(), 1700 - 1200);
}

TEST_F(MakeOverScene, UnfoldedCornerMenuLeavesTheHairSalonSlotEmpty) {
    open();
    expectCornerMenuWithTheSalonSlotEmpty(10,
                                          {{"home.png", 719},
                                           {"menu.png", 619},
                                           {"soundon.png", 519},
                                           {"hair-salon.png", -1},
                                           {"makeup.png", 319},
                                           {"dressup.png", 219},
                                           {"defaultbtn.png", 819}},
                                          419);
    EXPECT_EQ(dump()["scene"], "MakeOver");
    game().tap({69, 319});
    game().frames(2);
    EXPECT_EQ(dump()["scene"], "Loading_screen");
    EXPECT_EQ(state::two_mk, 1);
}

}  // namespace
}  // namespace pelindra::testing
