#include <algorithm>
#include <string>
#include <vector>

#include "MakeUpFixture.h"
#include "engine/base/Log.h"
#include "engine/services/HostBridgeRecorder.h"

namespace pelindra::testing {
namespace {

using MakeUpScene = MakeUpFixture;
using engine::Color3B;

// White is the neutral tint: a sprite with it shows its image in its own colours.
constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kBlack{0, 0, 0};

TEST_F(MakeUpScene, AFirstVisitShowsTheBareFaceLaidOutInItsOrder) {
    struct Row {
        const char* name;
        const char* image;
        engine::Vec2 pos;
        int z;
        bool visible;
        Color3B tint;
    };
    const Row rows[] = {
        {"background", "makeup_bg1.jpg", {384, 512}, 0, true, kWhite},
        {"character", "Makeup_character.png", {384, 512}, 0, true, kWhite},
        {"eyebrow", "eyebro.png", {363, 685.5f}, 0, true, {35, 16, 2}},
        {"eye_shadow", "eyeshade.png", {367, 609}, 0, false, kWhite},
        {"left_lashes_1", "left_lash_1.png", {168, 618}, 10, false, kWhite},
        {"left_lashes_17", "left_lash_17.png", {190, 586.5f}, 10, false, kWhite},
        {"right_lashes_4", "right_lash_4.png", {465, 637}, 10, false, kBlack},
        {"right_lashes_18", "right_lash_18.png", {512, 572.5f}, 10, false, kBlack},
        {"eye_white", "eye_witheyeball.png", {384, 512}, 10, true, kWhite},
        {"eye_ball", "eye_ball.png", {367, 600}, 10, true, {150, 150, 150}},
        {"eyeliner", "eye_broder_new.png", {367, 600}, 0, false, kBlack},
        {"lips", "lips.png", {370, 368}, 0, false, kWhite},
        {"blush", "newblush.png", {367, 448}, 0, false, kWhite},
        {"earring", "earing_full_1.png", {384, 512}, 15, false, kWhite},
        {"shelf", "shelf.png", {384, 512}, 50, true, kWhite},
        {"hair", "hair_2.png", {384, 512}, 10, true, kWhite},
        {"eyebrow_brush", "eye_bro_brush_1.png", {384, 65}, 50, false, kWhite},
        {"blush_brush", "blush_brush_1.png", {384, 65}, 50, false, kWhite},
        {"eye_shadow_pen", "eye_showdow_pen_1.png", {384, 65}, 50, false, kWhite},
        {"eyeliner_brush", "eyeliner1.png", {384, 65}, 50, false, kWhite},
        {"lipstick_brush", "lipstick_box_1.png", {384, 65}, 50, false, kWhite},
        {"lash_brush", "lash_box_1.png", {384, 65}, 50, false, kWhite},
        {"crown", "makeup_crown1.png", {384, 512}, 50, true, kWhite},
        {"lash_probe", "Icon.png", {384, 65}, 50, false, kWhite},
        {"touch_marker", "fire.png", {100000, 100000}, -1, true, kWhite},
    };
    open();
    std::uint64_t previous = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        expectPlaced({row.name, row.image, row.pos, row.z, row.visible});
        engine::Sprite& s = sprite(row.name);
        EXPECT_EQ(s.getColor(), row.tint);
        // Created in the order of the rows: equal z draws in order of creation.
        EXPECT_GT(s.getCreationOrder(), previous);
        previous = s.getCreationOrder();
    }
    EXPECT_FLOAT_EQ(sprite("lash_probe").getScaleX(), 0.6f);
    EXPECT_FLOAT_EQ(sprite("touch_marker").getScaleY(), 3.0f);
    EXPECT_EQ(sprite("touch_marker").getBlendFunc(),
              (engine::BlendFunc{engine::blend::kZero, engine::blend::kOneMinusSrcAlpha}));
    for (int i = 1; i <= MakeUp::kLashPieces; ++i) {
        EXPECT_FALSE(sprite("left_lashes_" + std::to_string(i)).isVisible()) << i;
        EXPECT_FALSE(sprite("right_lashes_" + std::to_string(i)).isVisible()) << i;
    }
}

// This is page 0 of the strip, from which all paging counts: the row at x 1800, next ready, and
// prev hidden and disabled because there is nothing before it. All panels exist from the start and
// are merely parked out of sight.
TEST_F(MakeUpScene, TheStripStartsWithTheRowOnScreenAndEveryPanelParked) {
    open();
    EXPECT_EQ(mu().categories_open, 1);
    EXPECT_EQ(mu().panel_page, 0);
    EXPECT_EQ(mu().tool_state, 0);
    EXPECT_EQ(node("category_menu").getPosition(), (engine::Vec2{1800, 100}));
    EXPECT_EQ(node("category_menu").getLocalZOrder(), 700);
    EXPECT_TRUE(menu("category_menu").isEnabled());
    EXPECT_EQ(node("paging_menu").getPosition(), (engine::Vec2{380, 240}));
    EXPECT_EQ(node("paging_menu").getLocalZOrder(), 70);
    EXPECT_TRUE(item("next_button").isVisible());
    EXPECT_TRUE(item("next_button").isEnabled());
    EXPECT_FALSE(item("prev_button").isVisible());
    EXPECT_FALSE(item("prev_button").isEnabled());
    // 560 points between the two paging buttons.
    const engine::Rect pre = item("prev_button").getBoundingBox();
    const engine::Rect next = item("next_button").getBoundingBox();
    // Measured from the right edge of prev to the left edge of next, so the widths of the two
    // buttons don't count.
    EXPECT_FLOAT_EQ(next.origin.x - (pre.origin.x + pre.size.width), 560);
    EXPECT_FALSE(node("close_menu").isVisible());
    EXPECT_EQ(node("close_menu").getPosition(), (engine::Vec2{622, 275}));

    // Blush has a parking place of its own at the start. Once it has been opened and closed, it is
    // parked at (0, 4000) like the others.
    EXPECT_EQ(node("blush_panel").getPosition(), (engine::Vec2{1500, 400000}));
    for (const char* panel :
         {"earrings_panel", "eyebrow_panel", "eye_color_panel", "lash_panel", "eyeliner_panel",
          "eye_shadow_panel", "lipstick_panel", "hair_panel", "hair_color_panel", "band_panel"}) {
        EXPECT_EQ(node(panel).getPosition(), (engine::Vec2{0, 4000})) << panel;
        EXPECT_EQ(node(panel).getLocalZOrder(), 70) << panel;
        EXPECT_STREQ(node(panel).typeName(), "MenuPanel") << panel;
    }
}

// Tags count from 1 in the order of the children, so the first swatch has tag 1 and the last one's
// tag equals the number of buttons.
TEST_F(MakeUpScene, EachPanelHoldsItsSwatchesTaggedByPosition) {
    struct Panel {
        const char* name;
        int buttons;
        const char* first;
        const char* last;
    };
    // Only the first and last images are listed; the count and the tags cover what lies between.
    // In the panels that begin with noimage.png, the first swatch stands for wearing nothing of
    // that kind.
    const Panel panels[] = {
        {"blush_panel", 10, "noimage.png", "blush_brush_image_10.png"},
        {"lipstick_panel", 10, "noimage.png", "lipstick_box_10.png"},
        {"eye_shadow_panel", 10, "eye_shadow_box_pen_1.png", "eye_shadow_box_pen_10.png"},
        {"earrings_panel", 6, "Bridle_princess_side_earring1_ipad.png",
         "Bridle_princess_side_earring6_ipad.png"},
        {"band_panel", 5, "noimage.png", "Bridle_princess_side_crown5_ipad.png"},
        {"eye_color_panel", 10, "eye_ball_box_1.png", "eye_ball_box_10.png"},
        {"eyebrow_panel", 5, "eye_bro_box_1.png", "eye_bro_box_5.png"},
        {"eyeliner_panel", 10, "noimage.png", "eyeliner10.png"},
        {"hair_panel", 5, "hair_box_1.png", "hair_box_5.png"},
        {"hair_color_panel", 23, "hair_color_1.png", "hair_color_23.png"},
        {"lash_panel", 10, "lash_box_1.png", "lash_box_10.png"},
    };
    open();
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.name);
        const auto& buttons = node(p.name).getChildren();
        // Stops the test on a wrong count, because the loop below indexes the children by the
        // expected number.
        ASSERT_EQ(static_cast<int>(buttons.size()), p.buttons);
        for (int i = 0; i < p.buttons; ++i) EXPECT_EQ(buttons[i]->getTag(), i + 1);
        EXPECT_EQ(buttons.front()->imageName(), p.first);
        EXPECT_EQ(buttons.back()->imageName(), p.last);
    }
    EXPECT_EQ(tint("eyeliner_items_2"), (Color3B{85, 85, 85}));
    EXPECT_EQ(tint("hair_panel_button_1"), (Color3B{98, 68, 58}));
    EXPECT_EQ(tint("hair_panel_button_5"), (Color3B{122, 86, 66}));
    // The stored rows are the panels' own buttons.
    EXPECT_EQ(&node("lipstick_items_4"), node("lipstick_panel").getChildren()[3]);
    // Names count from 1 and children from 0, so item 10 is child 9. The addresses are compared,
    // so an equal copy of the button would not pass.
    EXPECT_EQ(&node("lash_items_10"), node("lash_panel").getChildren()[9]);
}

// The carried-over look as the dress-up room or an earlier visit left it.
struct Carried {
    // One carried colour: pointers to its three globals, so that a loop can write them, and the
    // sprite on which the colour must show.
    const char* what;
    int* r;
    int* g;
    int* b;
    const char* layer;
};

TEST_F(MakeUpScene, ACarriedColourComesBackOnlyWhenAllThreeComponentsAreSet) {
    const Carried carried[] = {
        {"lips", &state::lip_r, &state::lip_g, &state::lip_b, "lips"},
        {"eyeliner", &state::eyeliner_r, &state::eyeliner_g, &state::eyeliner_b, "eyeliner"},
        {"eye shadow", &state::eyeshedow_r, &state::eyeshedow_g, &state::eyeshedow_b, "eye_shadow"},
        {"blush", &state::blush_r, &state::blush_g, &state::blush_b, "blush"},
        {"eyebrow", &state::eyebrow_r, &state::eyebrow_g, &state::eyebrow_b, "eyebrow"},
        {"eye", &state::eye_r, &state::eye_g, &state::eye_b, "eye_ball"},
        {"hair", &state::hair_r, &state::hair_g, &state::hair_b, "hair"},
        {"lashes", &state::eyelesh_r, &state::eyelesh_g, &state::eyelesh_b, "right_lashes_15"},
    };
    boot();
    for (const Carried& c : carried) {
        SCOPED_TRACE(c.what);
        // One component 0: nothing is carried over, the layer keeps its start state.
        *c.r = 0, *c.g = 40, *c.b = 200;
        open();
        const Color3B before = tint(c.layer);
        const bool shownBefore = node(c.layer).isVisible();
        EXPECT_NE(before, (Color3B{0, 40, 200}));

        *c.r = 12, *c.g = 40, *c.b = 200;
        open();
        EXPECT_EQ(tint(c.layer), (Color3B{12, 40, 200}));
        EXPECT_TRUE(node(c.layer).isVisible());
        *c.r = *c.g = *c.b = 0;
        open();
        EXPECT_EQ(tint(c.layer), before);
        EXPECT_EQ(node(c.layer).isVisible(), shownBefore);
    }
}

TEST_F(MakeUpScene, CarriedLashesShowAllThirtySixPiecesInTheirColour) {
    boot();
    state::eyelesh_r = 80, state::eyelesh_g = 168, state::eyelesh_b = 254;
    open();
    for (const char* side : {"left_lashes_", "right_lashes_"})
        for (int i = 1; i <= MakeUp::kLashPieces; ++i) {
            const std::string name = side + std::to_string(i);
            EXPECT_TRUE(node(name).isVisible()) << name;
            EXPECT_EQ(tint(name), (Color3B{80, 168, 254})) << name;
        }
}

TEST_F(MakeUpScene, WornPiecesPickTheirImagesAndTheEarringShowsOnlyAboveOne) {
    struct Case {
        int hair, crown, earring;
        bool earringShown;
    };
    const Case cases[] = {{2, 1, 1, false}, {5, 3, 2, true}, {1, 5, 6, true}};
    boot();
    for (const Case& c : cases) {
        state::var_hair = c.hair, state::var_crown = c.crown, state::var_earing = c.earring;
        open();
        EXPECT_EQ(sprite("hair").imageName(), "hair_" + std::to_string(c.hair) + ".png");
        EXPECT_EQ(sprite("crown").imageName(), "makeup_crown" + std::to_string(c.crown) + ".png");
        EXPECT_TRUE(sprite("crown").isVisible());
        EXPECT_EQ(sprite("earring").imageName(),
                  "earing_full_" + std::to_string(c.earring) + ".png");
        EXPECT_EQ(sprite("earring").isVisible(), c.earringShown) << c.earring;
    }
}

TEST_F(MakeUpScene, TheCornerMenuStacksSevenButtonsAndUnfoldsToItsSlots) {
    boot();
    state::Sound_int = 0;
    open();
    EXPECT_EQ(item("sound_item").imageName(), "soundoff.png");
    struct Button {
        const char* image;
        float unfoldedY;
    };
    const Button buttons[] = {{"home.png", 719},       {"menu.png", 619},    {"soundoff.png", 519},
                              {"hair-salon.png", 419}, {"makover.png", 319}, {"dressup.png", 219},
                              {"defaultbtn.png", 819}};
    std::vector<engine::Menu*> corner;
    for (engine::Node* child : mu().getChildren())
        if (child->getLocalZOrder() == 75) corner.push_back(dynamic_cast<engine::Menu*>(child));
    ASSERT_EQ(corner.size(), 7u);
    for (std::size_t i = 0; i < corner.size(); ++i) {
        ASSERT_NE(corner[i], nullptr);
        EXPECT_EQ(corner[i]->getPosition(), (engine::Vec2{69, 819}));
        EXPECT_EQ(corner[i]->getChildren().front()->imageName(), buttons[i].image);
    }
    EXPECT_FALSE(corner[3]->isVisible());
    EXPECT_FALSE(corner[3]->isEnabled());
    game().tap({69, 819});
    game().frames(30);
    for (std::size_t i = 0; i < corner.size(); ++i)
        EXPECT_EQ(corner[i]->getPosition(), (engine::Vec2{69, buttons[i].unfoldedY})) << i;
}

TEST_F(MakeUpScene, ItsBuildReportsTheScreenAndHidesThePromotionButton) {
    auto o = options();
    o.analyticsTid = "UA-1-1";
    boot(o);
    game().frames(1);
    // Calls made while the game started would mix with those of the build, so the list is emptied
    // here. The analytics reports are counted instead, and just one more is expected after the
    // opening.
    game().hostCalls().clear();
    const std::size_t reportsBefore = dump()["analytics"].size();
    open();
    const auto d = dump();
    std::vector<std::string> methods;
    for (const auto& call : d["host_calls"]) methods.push_back(call["method"]);
    // Comparing whole lists checks the order too, and lets no further host call slip in.
    EXPECT_EQ(methods, (std::vector<std::string>{"mainScreenFalse", "hideMore"}));
    ASSERT_EQ(d["analytics"].size(), reportsBefore + 1);
    EXPECT_NE(d["analytics"].back().get<std::string>().find("MakeUp"), std::string::npos);
}

}  // namespace
}  // namespace pelindra::testing
