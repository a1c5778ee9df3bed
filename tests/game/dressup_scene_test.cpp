#include <functional>
#include <vector>

#include "DressupFixture.h"
#include "engine/base/RefString.h"
#include "engine/nodes/Menu.h"
#include "shell/Level_selection.h"

namespace pelindra::testing {
namespace {

using DressupScene = DressupFixture;

using engine::Color3B;
// The tint of a layer that has been given no colour of its own.
constexpr Color3B kWhite{255, 255, 255};

TEST_F(DressupScene, AFreshRoomShowsEveryLayerWhereTheLayoutPutsIt) {
    struct Row {
        const char* name;
        const char* image;
        engine::Vec2 pos;
        int z;
        bool visible;
        Color3B tint;
    };
    const Row rows[] = {
        {"room", "dressup_bg1.png", {384, 512}, 0, true, kWhite},
        {"sky", "hairsalon_bg2.jpg", {384, 512}, -1, true, kWhite},
        {"wings",
         "Bridel_makeover_full_wings2_ipad.png",
         {768 / 2.25f, 1024 / 2.1f},
         0,
         true,
         kWhite},
        {"body", "Bridle_princess_bodyfull_ipad.png", {384, 512}, 0, true, kWhite},
        {"bracelet",
         "Bridel_makeover_bracelate1_ipad.png",
         {768 / 1.8f, 1024 / 1.9f},
         0,
         true,
         kWhite},
        {"eyes", "dressup_eye1_ipad.png", {384, 512}, 0, true, kWhite},
        {"iris", "kiki.png", {384, 512}, 0, true, {150, 150, 150}},
        {"eye_shadow", "dressup_eyeshade.png", {384, 512}, 0, false, kWhite},
        {"eyelashes", "dressup_eyelesh.png", {384, 512}, 0, false, kWhite},
        {"eyeliner", "dressup_eyeliner.png", {384, 512}, 0, false, kWhite},
        {"eyebrows", "dressup_eyebro.png", {384, 512}, 0, true, {35, 16, 2}},
        {"blush", "dressup_newblush.png", {384, 512}, 0, false, kWhite},
        {"lips", "dressup_lips.png.png", {384, 512}, 0, true, {244, 121, 104}},
        {"shoes", "Bridle_princess_shoes1_ipad.png", {384, 512}, 0, true, kWhite},
        {"dress", "Bridle_princess_clothes2_ipad.png", {384, 512}, 0, true, kWhite},
        {"necklace", "Bridle_princess_nacklaces1_ipad.png", {384, 512}, 0, true, kWhite},
        {"earrings", "Bridle_princess_earring1_ipad.png", {384, 512}, 15, true, kWhite},
        {"crown", "Bridle_princess_fullcrown1_ipad.png", {384, 512}, 30, true, kWhite},
        {"panel_backdrop", "penal.png", {680, 512}, 1, false, kWhite},
        {"close_mark", "close_btn.png", {2000, 2000}, 10, true, kWhite},
        {"hair", "Bridle_princess_hair2_ipad0.png.png", {384, 512}, 5, true, {142, 44, 13}},
    };
    open();
    // Among equal z the layers draw in the layout's order.
    std::vector<std::string> order;
    for (engine::Node* child : room().getChildren()) order.push_back(child->getName());
    auto index = [&](const char* name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    for (std::size_t i = 0; i < std::size(rows); ++i)
        for (std::size_t j = i + 1; j < std::size(rows); ++j)
            if (rows[i].z == rows[j].z) {
                EXPECT_LT(index(rows[i].name), index(rows[j].name)) << rows[i].name;
            }
    for (const Row& row : rows) {
        expectPlaced({row.name, row.image, row.pos, row.z, row.visible}, 1e-3f);
        EXPECT_EQ(sprite(row.name).getColor(), row.tint) << row.name;
    }
    EXPECT_FLOAT_EQ(sprite("panel_backdrop").getScaleX(), 1.2f);
    EXPECT_FLOAT_EQ(sprite("panel_backdrop").getScaleY(), 1.8f);
    // The cloud drifts and the wings flap from the first frame; nothing else moves.
    EXPECT_EQ(sprite("cloud").getNumberOfRunningActions(), 1u);
    EXPECT_EQ(sprite("wings").getNumberOfRunningActions(), 1u);
    EXPECT_EQ(state::wing1->text(), "Bridel_makeover_full_wings2_ipad.png");

    auto& column = dynamic_cast<engine::Menu&>(node("category_menu"));
    EXPECT_EQ(column.getTag(), 100);
    EXPECT_FLOAT_EQ(column.getScaleX(), 0.8f);
    EXPECT_EQ(column.getPosition(), (engine::Vec2{642, 350}));
    EXPECT_TRUE(column.isVisible() && column.isEnabled());
    // Nine buttons touching one another, top to bottom.
    for (int c = 1; c < Dressup::kCategories; ++c) {
        const engine::Rect upper = node(button(c)).getBoundingBox();
        const engine::Rect lower = node(button(c + 1)).getBoundingBox();
        EXPECT_FLOAT_EQ(upper.origin.y, lower.origin.y + lower.size.height) << button(c);
    }
    for (const char* arrow : {"pre_item", "next_item"}) {
        EXPECT_FALSE(node(arrow).isVisible()) << arrow;
        EXPECT_EQ(node(arrow).getRotation(), 90) << arrow;
    }
    EXPECT_GT(centre("pre_item").y, centre("next_item").y);
    for (int c = 1; c <= Dressup::kCategories; ++c) {
        auto& p = dynamic_cast<engine::Menu&>(node(panel(c)));
        EXPECT_FALSE(p.isVisible()) << panel(c);
        EXPECT_FALSE(p.isEnabled()) << panel(c);
    }
    EXPECT_TRUE(logged("eyeshedow_r=0,eyeshedow_g=0,eyeshedow_b=0"));
}

// What the make-up studio hands over, and what the face shows of it.
TEST_F(DressupScene, TheFaceShowsOnlyTheColoursThatCountAsSet) {
    struct Case {
        const char* what;
        std::vector<std::pair<int*, int>> globals;
        const char* layer;
        bool visible;
        Color3B tint;
    };
    const Case cases[] = {
        {"lipstick",
         {{&state::lip_r, 249}, {&state::lip_g, 92}, {&state::lip_b, 156}},
         "lips",
         true,
         {249, 92, 156}},
        {"no lipstick",
         {{&state::lip_r, 0}, {&state::lip_g, 92}, {&state::lip_b, 156}},
         "lips",
         true,
         {244, 121, 104}},
        {"irises",
         {{&state::eye_r, 1}, {&state::eye_g, 157}, {&state::eye_b, 111}},
         "iris",
         true,
         {1, 157, 111}},
        {"eyebrows",
         {{&state::eyebrow_r, 63}, {&state::eyebrow_g, 37}, {&state::eyebrow_b, 22}},
         "eyebrows",
         true,
         {63, 37, 22}},
        {"blush",
         {{&state::blush_r, 254}, {&state::blush_g, 231}, {&state::blush_b, 1}},
         "blush",
         true,
         {254, 231, 1}},
        {"half a blush",
         {{&state::blush_r, 254}, {&state::blush_g, 0}, {&state::blush_b, 73}},
         "blush",
         false,
         kWhite},
        {"lashes",
         {{&state::eyelesh_r, 1}, {&state::eyelesh_g, 1}, {&state::eyelesh_b, 1}},
         "eyelashes",
         true,
         {1, 1, 1}},
        {"liner",
         {{&state::eyeliner_r, 6}, {&state::eyeliner_g, 170}, {&state::eyeliner_b, 170}},
         "eyeliner",
         true,
         {6, 170, 170}},
        {"shadow",
         {{&state::eyeshedow_r, 70}, {&state::eyeshedow_g, 162}, {&state::eyeshedow_b, 253}},
         "eye_shadow",
         true,
         {70, 162, 253}},
        // The shadow alone wants every component at 2 or more.
        {"darkest shadow",
         {{&state::eyeshedow_r, 1}, {&state::eyeshedow_g, 162}, {&state::eyeshedow_b, 253}},
         "eye_shadow",
         false,
         kWhite},
        {"hair",
         {{&state::hair_r, 75}, {&state::hair_g, 75}, {&state::hair_b, 75}},
         "hair",
         true,
         {75, 75, 75}},
        {"white hair",
         {{&state::hair_r, 255}, {&state::hair_g, 255}, {&state::hair_b, 255}},
         "hair",
         true,
         kWhite},
        {"no hair colour",
         {{&state::hair_r, 75}, {&state::hair_g, 75}, {&state::hair_b, 0}},
         "hair",
         true,
         {142, 44, 13}},
        // A value past a byte shows the end of the range, not a wrapped-round colour.
        {"out of range",
         {{&state::lip_r, 300}, {&state::lip_g, 92}, {&state::lip_b, 156}},
         "lips",
         true,
         {255, 92, 156}},
    };
    boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<int*, int>> before;
        for (auto [variable, value] : c.globals) {
            before.emplace_back(variable, *variable);
            *variable = value;
        }
        open();
        EXPECT_EQ(sprite(c.layer).isVisible(), c.visible);
        if (c.visible) {
            EXPECT_EQ(sprite(c.layer).getColor(), c.tint);
        }
        for (auto [variable, value] : before) *variable = value;
    }
    state::eyeshedow_r = 70;
    state::eyeshedow_g = 1;
    state::eyeshedow_b = 253;
    open();
    EXPECT_TRUE(logged("eyeshedow_r=70,eyeshedow_g=1,eyeshedow_b=253"));
}

TEST_F(DressupScene, EachWardrobeLayerWearsTheItemItsVariableNames) {
    state::var_dress = 5;
    state::var_neckless = 6;
    state::var_earing = 3;
    state::var_breslet = 10;
    state::var_shoues = 8;
    state::var_wing = 4;
    state::var_crown = 5;
    state::var_hair = 1;
    open();
    EXPECT_EQ(sprite("dress").imageName(), "Bridle_princess_clothes5_ipad.png");
    EXPECT_EQ(sprite("necklace").imageName(), "Bridle_princess_nacklaces6_ipad.png");
    EXPECT_EQ(sprite("earrings").imageName(), "Bridle_princess_earring3_ipad.png");
    EXPECT_EQ(sprite("bracelet").imageName(), "Bridel_makeover_bracelate10_ipad.png");
    EXPECT_EQ(sprite("shoes").imageName(), "Bridle_princess_shoes8_ipad.png");
    EXPECT_EQ(sprite("wings").imageName(), "Bridel_makeover_full_wings4_ipad.png");
    EXPECT_EQ(sprite("crown").imageName(), "Bridle_princess_fullcrown5_ipad.png");
    EXPECT_EQ(sprite("hair").imageName(), "Bridle_princess_hair1_ipad0.png.png");
}

TEST_F(DressupScene, SettingsUnfoldsTheCornerButtonsLeavingTheHairSalonSlotEmpty) {
    open();
    expectCornerMenuWithTheSalonSlotEmpty(20,
                                          {{"home.png", 719},
                                           {"menu.png", 619},
                                           {"soundon.png", 519},
                                           {"hair-salon.png", -1},
                                           {"makover.png", 219},
                                           {"makeup.png", 119},
                                           {"defaultbtn.png", 819}},
                                          319);
    EXPECT_EQ(dump()["scene"], "Dressup");
}

// Every way out, and what it leaves in the game state for the next scene.
TEST_F(DressupScene, OnlyTheMakeUpButtonTakesTheHairColourAlong) {
    struct Exit {
        const char* what;
        std::function<void(Dressup&)> leave;
        int* flag;  // raised for the loading screen; null when the exit needs none
        const char* next;
        bool hairCarried;
    };
    const Exit exits[] = {
        {"make-up button", [](Dressup& d) { d.dressupview(nullptr); }, &state::two_mk,
         "Loading_screen", true},
        {"makeover button", [](Dressup& d) { d.makeoverview(nullptr); }, &state::three_mo,
         "Loading_screen", false},
        {"home", [](Dressup& d) { d.home(nullptr); }, nullptr, "HelloWorld", false},
        {"more", [](Dressup& d) { d.more(nullptr); }, nullptr, "Level_selection", false},
        {"back key", [](Dressup& d) { d.keyBackClicked(); }, nullptr, "Level_selection", false},
    };
    boot();
    for (const Exit& e : exits) {
        SCOPED_TRACE(e.what);
        state::hair_r = state::hair_g = state::hair_b = 0;
        state::two_mk = state::three_mo = 0;
        Dressup& d = open();
        openPanel(kColours);
        choose(kColours, 3);  // (105, 44, 35)
        ASSERT_EQ(d.hair->getColor(), (Color3B{105, 44, 35}));
        e.leave(d);
        if (e.flag) {
            EXPECT_EQ(*e.flag, 1);
        }
        game().frames(1);
        EXPECT_EQ(dump()["scene"], e.next);
        if (e.hairCarried) {
            EXPECT_EQ(state::hair_r, 105);
            EXPECT_EQ(state::hair_g, 44);
            EXPECT_EQ(state::hair_b, 35);
        } else {
            EXPECT_EQ(state::hair_r, 0);
            EXPECT_EQ(state::hair_g, 0);
            EXPECT_EQ(state::hair_b, 0);
        }
    }
    EXPECT_TRUE(logged("Tested OK"));
}

TEST_F(DressupScene, TheHairTintCarriedOutComesBackOnTheNextVisit) {
    open();
    openPanel(kColours);
    choose(kColours, 1);
    // The tap at 819 is on the settings button, which unfolds the corner buttons; the wait gives
    // the make-up button time to arrive at 119 before it is tapped.
    game().tap({69, 819});
    game().wait(0.5f);
    game().tap({69, 119});  // the make-up button
    game().frames(2);
    // If the room had not been left, the tint would not have been handed over and the next check
    // would mean nothing.
    ASSERT_EQ(dump()["scene"], "Loading_screen");
    Dressup& again = open();
    // Colour 1 went out as 98, 68 and 58. None of these is 0, so the new room takes the tint as
    // set and shows it instead of the default (142, 44, 13).
    EXPECT_EQ(again.hair->getColor(), (Color3B{98, 68, 58}));
}

}  // namespace
}  // namespace pelindra::testing
