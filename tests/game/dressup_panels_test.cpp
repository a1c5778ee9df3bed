#include <string>

#include "DressupFixture.h"
#include "engine/base/RefString.h"
#include "engine/nodes/Menu.h"

namespace pelindra::testing {
namespace {

using DressupPanels = DressupFixture;

using engine::Color3B;

// A menu and a menu item carry an enabled flag besides their visibility, so both are asked. A node
// that is neither has no such flag here and counts as enabled, which leaves visibility alone to
// decide.
bool shownAndEnabled(engine::Node& n) {
    auto* menu = dynamic_cast<engine::Menu*>(&n);
    auto* item = dynamic_cast<engine::MenuItem*>(&n);
    const bool enabled = menu ? menu->isEnabled() : item ? item->isEnabled() : true;
    return n.isVisible() && enabled;
}

TEST_F(DressupPanels, EachCategoryButtonOpensItsOwnPanelAndTheCloseMarkPutsItAway) {
    open();
    for (int c = kDresses; c <= kColours; ++c) {
        SCOPED_TRACE(panel(c));
        openPanel(c);
        EXPECT_EQ(state::chk_turn, c);
        EXPECT_TRUE(shownAndEnabled(node(panel(c))));
        for (int other = kDresses; other <= kColours; ++other)
            if (other != c) {
                EXPECT_FALSE(node(panel(other)).isVisible()) << panel(other);
            }
        EXPECT_TRUE(node("panel_backdrop").isVisible());
        EXPECT_FALSE(node("category_menu").isVisible());
        EXPECT_NEAR(node("close_mark").getPositionX(), 768 / 1.35f, 1e-3);
        EXPECT_EQ(node("close_mark").getPositionY(), 512);
        // The column is out of reach while a panel is open: a tap where it stood opens nothing.
        game().tap({718, 740});
        EXPECT_EQ(state::chk_turn, c);

        closePanel();
        EXPECT_EQ(state::chk_turn, 0);
        EXPECT_FALSE(shownAndEnabled(node(panel(c))));
        EXPECT_FALSE(node("panel_backdrop").isVisible());
        EXPECT_TRUE(shownAndEnabled(node("category_menu")));
        for (int b = kDresses; b <= kColours; ++b)
            EXPECT_TRUE(shownAndEnabled(node(button(b)))) << button(b);
        EXPECT_GT(node("close_mark").getPositionX(), 10000);
        EXPECT_FALSE(node("pre_item").isVisible());
        EXPECT_FALSE(node("next_item").isVisible());
    }
    EXPECT_TRUE(logged("temp in neckless->1"));
}

TEST_F(DressupPanels, ATouchAwayFromTheCloseMarkLeavesThePanelOpen) {
    open();
    openPanel(kShoes);
    game().tap({300, 300});  // on the princess
    EXPECT_EQ(state::chk_turn, kShoes);
    EXPECT_TRUE(node(panel(kShoes)).isVisible());
    EXPECT_TRUE(logged("300.000000 300.000000"));
}

// One item of each panel, tapped as a child would: the layer wears it and the game state keeps it.
TEST_F(DressupPanels, ATappedItemIsWornAndRecorded) {
    struct Choice {
        int category;
        int n;
        int* variable;
        const char* layer;
        const char* image;
    };
    const Choice choices[] = {
        {kDresses, 4, &state::var_dress, "dress", "Bridle_princess_clothes4_ipad.png"},
        {kNecklaces, 5, &state::var_neckless, "necklace", "Bridle_princess_nacklaces5_ipad.png"},
        {kEarrings, 6, &state::var_earing, "earrings", "Bridle_princess_earring6_ipad.png"},
        {kBracelets, 3, &state::var_breslet, "bracelet", "Bridel_makeover_bracelate3_ipad.png"},
        {kShoes, 7, &state::var_shoues, "shoes", "Bridle_princess_shoes7_ipad.png"},
        {kWings, 5, &state::var_wing, "wings", "Bridel_makeover_full_wings5_ipad.png"},
        {kCrowns, 2, &state::var_crown, "crown", "Bridle_princess_fullcrown2_ipad.png"},
        {kHair, 3, &state::var_hair, "hair", "Bridle_princess_hair3_ipad0.png.png"},
    };
    open();
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.image);
        const engine::Vec2 before = node(c.layer).getPosition();
        openPanel(c.category);
        choose(c.category, c.n);
        game().frames(1);
        EXPECT_EQ(*c.variable, c.n);
        EXPECT_EQ(sprite(c.layer).imageName(), c.image);
        EXPECT_EQ(node(c.layer).getPosition(), before);
        // The panel stays open for another go.
        EXPECT_EQ(state::chk_turn, c.category);
        closePanel();
    }
    EXPECT_EQ(state::enter_dressup, 1);
    EXPECT_EQ(state::enter_makeup, 0);
    EXPECT_TRUE(logged("temp in more neckless->1"));

    // The next visit shows every choice again.
    open();
    for (const Choice& c : choices) EXPECT_EQ(sprite(c.layer).imageName(), c.image);
}

// Every bracelet of the column can be reached: each is tapped inside the window and worn.
TEST_F(DressupPanels, EachOfTheTenBraceletsIsTappedInsideTheWindowAndWorn) {
    open();
    openPanel(kBracelets);
    float above = 0;  // the bottom of the bracelet before
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        const engine::Rect box = worldBox(item(kBracelets, n));
        EXPECT_GE(box.origin.y, 0);
        EXPECT_LE(box.origin.y + box.size.height, 1024);
        // One under the other, touching, at the column's x and scale.
        if (n > 1) {
            EXPECT_FLOAT_EQ(box.origin.y + box.size.height, above);
        }
        EXPECT_FLOAT_EQ(centre(item(kBracelets, n)).x, 700);
        EXPECT_FLOAT_EQ(node(item(kBracelets, n)).getScaleX(), 0.8f);
        above = box.origin.y;
        const engine::Vec2 at = centre(item(kBracelets, n));
        ASSERT_GT(at.y, 0);
        ASSERT_LT(at.y, 1024);
        game().tap(at);
        EXPECT_EQ(state::var_breslet, n);
        EXPECT_EQ(sprite("bracelet").imageName(),
                  "Bridel_makeover_bracelate" + std::to_string(n) + "_ipad.png");
    }
}

TEST_F(DressupPanels, WhileAShelfHoldsTheTouchNoItemTapCounts) {
    open();
    const int dressBefore = state::var_dress;
    const std::string imageBefore = sprite("dress").imageName();
    const Color3B hairBefore = sprite("hair").getColor();
    state::temp = 2;
    openPanel(kDresses);
    EXPECT_EQ(state::chk_turn, kDresses);
    choose(kDresses, 5);
    EXPECT_EQ(state::var_dress, dressBefore);
    EXPECT_EQ(sprite("dress").imageName(), imageBefore);
    closePanel();
    EXPECT_EQ(state::chk_turn, 0);
    openPanel(kColours);
    choose(kColours, 2);
    EXPECT_EQ(state::var_hair_color, 0);
    EXPECT_EQ(sprite("hair").getColor(), hairBefore);
    state::temp = 1;
    choose(kColours, 2);
    EXPECT_EQ(state::var_hair_color, 2);
    EXPECT_EQ(sprite("hair").getColor(), (Color3B{57, 32, 26}));
    choose(kDresses, 5);  // a hidden panel takes no taps
    EXPECT_EQ(state::var_dress, dressBefore);
}

TEST_F(DressupPanels, AHairstyleBringsItsOwnColourAndAColourTintsTheNewStyle) {
    const Color3B styleTints[] = {
        {98, 68, 58}, {57, 32, 26}, {105, 44, 35}, {99, 72, 44}, {122, 86, 66}};
    open();
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(node(item(kHair, n)).getColor(), styleTints[n - 1]) << n;

    openPanel(kColours);
    choose(kColours, 20);
    EXPECT_EQ(sprite("hair").getColor(), (Color3B{64, 223, 159}));
    closePanel();
    openPanel(kHair);
    choose(kHair, 4);
    EXPECT_EQ(sprite("hair").getColor(), styleTints[3]);
    EXPECT_EQ(sprite("hair").imageName(), "Bridle_princess_hair4_ipad0.png.png");
    choose(kHair, 4);  // the same style again changes nothing
    EXPECT_EQ(sprite("hair").getColor(), styleTints[3]);
    closePanel();
    openPanel(kColours);
    choose(kColours, 6);
    EXPECT_EQ(sprite("hair").getColor(), (Color3B{75, 75, 75}));
    EXPECT_EQ(sprite("hair").imageName(), "Bridle_princess_hair4_ipad0.png.png");
    EXPECT_EQ(state::var_hair, 4);
    EXPECT_EQ(state::var_hair_color, 6);
}

TEST_F(DressupPanels, EveryPaletteEntryTintsTheHair) {
    const Color3B palette[] = {{98, 68, 58},    {57, 32, 26},    {105, 44, 35},   {99, 72, 44},
                               {122, 86, 66},   {75, 75, 75},    {142, 44, 13},   {227, 139, 104},
                               {227, 34, 34},   {255, 150, 36},  {153, 55, 80},   {221, 184, 100},
                               {236, 212, 119}, {247, 236, 193}, {221, 184, 100}, {186, 153, 116},
                               {247, 236, 193}, {248, 158, 168}, {216, 216, 216}, {64, 223, 159},
                               {218, 52, 135},  {168, 134, 221}, {255, 169, 194}};
    Dressup& d = open();
    for (int n = 1; n <= Dressup::kHairColours; ++n) {
        d.more_color(&node(item(kColours, n)));
        EXPECT_EQ(d.hair->getColor(), palette[n - 1]) << n;
        EXPECT_EQ(state::var_hair_color, n);
    }
}

// An arrow vanishes on the press that finds no page left, not on arrival at the last page. After
// six presses of pre_item the panel is at page 6 with the arrow still there to be tapped; the
// seventh hides it and moves nothing.
TEST_F(DressupPanels, TheColourArrowsWalkSixPagesUpAndBackAndVanishOnlyAtTheEnds) {
    Dressup& d = open();
    const float rest = node("color_panel").getPositionY();
    openPanel(kColours);
    EXPECT_TRUE(shownAndEnabled(node("pre_item")));
    EXPECT_FALSE(node("next_item").isVisible());
    for (int page = 1; page <= Dressup::kColourPages; ++page) {
        tapOn("pre_item");
        // The panel slides to its page, so its position is read only after frames enough for the
        // slide to finish.
        game().frames(10);
        EXPECT_EQ(d.colour_page, page);
        EXPECT_FLOAT_EQ(node("color_panel").getPositionY(), rest + 700 * page);
        EXPECT_TRUE(shownAndEnabled(node("next_item")));
    }
    // At the top end the upper arrow goes and the panel stays.
    tapOn("pre_item");
    game().frames(10);
    EXPECT_EQ(d.colour_page, Dressup::kColourPages);
    EXPECT_FALSE(shownAndEnabled(node("pre_item")));
    EXPECT_FLOAT_EQ(node("color_panel").getPositionY(), rest + 700 * 6);

    // Closed and opened again at the last page: still there, and the way back stays open.
    closePanel();
    openPanel(kColours);
    EXPECT_FLOAT_EQ(node("color_panel").getPositionY(), rest + 700 * 6);
    // Reopening brings back the arrow that the extra press had hidden, while the page itself is
    // kept.
    EXPECT_TRUE(shownAndEnabled(node("pre_item")));
    EXPECT_TRUE(shownAndEnabled(node("next_item")));

    for (int page = Dressup::kColourPages - 1; page >= 0; --page) {
        tapOn("next_item");
        game().frames(10);
        EXPECT_EQ(d.colour_page, page);
        EXPECT_FLOAT_EQ(node("color_panel").getPositionY(), rest + 700 * page);
        EXPECT_TRUE(shownAndEnabled(node("pre_item")));
    }
    tapOn("next_item");
    game().frames(10);
    EXPECT_EQ(d.colour_page, 0);
    EXPECT_FALSE(shownAndEnabled(node("next_item")));
    EXPECT_FLOAT_EQ(node("color_panel").getPositionY(), rest);
}

TEST_F(DressupPanels, PressesDuringTheSlideStillEndOnAPage) {
    Dressup& d = open();
    const float rest = node("color_panel").getPositionY();
    openPanel(kColours);
    const engine::Vec2 arrow = centre("pre_item");
    // One frame between presses is too short for a slide to end. The target has to follow from the
    // page number: three presses give rest + 2100, whereas a target reckoned from wherever the
    // panel happened to be would leave it between pages.
    for (int i = 0; i < 3; ++i) {
        game().down(arrow);
        game().up(arrow);
        game().frames(1);
    }
    game().frames(10);
    EXPECT_EQ(d.colour_page, 3);
    EXPECT_FLOAT_EQ(node("color_panel").getPositionY(), rest + 700 * 3);
}

TEST_F(DressupPanels, ChosenWingsFlapOnAndTheirNameOutlivesTheRoom) {
    open();
    openPanel(kWings);
    choose(kWings, 3);
    game().frames(2);
    EXPECT_EQ(state::var_wing, 3);
    ASSERT_NE(state::wing1, nullptr);
    EXPECT_EQ(state::wing1->text(), "Bridel_makeover_full_wings3_ipad.png");
    EXPECT_NE(state::anim_fly, nullptr);
    EXPECT_NE(state::hair_animate_fly, nullptr);
    EXPECT_EQ(sprite("wings").imageName(), "Bridel_makeover_full_wings3_ipad.png");
    EXPECT_EQ(sprite("wings").getNumberOfRunningActions(), 1u);
    game().wait(1);
    EXPECT_EQ(sprite("wings").imageName(), "Bridel_makeover_full_wings3_ipad.png");

    room().more(nullptr);
    game().frames(3);
    EXPECT_EQ(dump()["globals"]["wing1"], "Bridel_makeover_full_wings3_ipad.png");
}

TEST_F(DressupPanels, PanelsStandAtMultiplesOfTheirFirstItemsHeight) {
    // A panel's height is a multiple of its first item's: with an item 100 high, dresses would
    // stand at 200 and colours at -700. Bracelets have no row, as their height is fixed and
    // checked after the loop.
    struct Row {
        int category;
        float x;
        float heights;
        int z;
        int count;
    };
    const Row rows[] = {
        {kDresses, 700, 2, 10, 5},  {kNecklaces, 669.5f, 4, 5, 6},
        {kEarrings, 700, 10, 5, 6}, {kShoes, 700, 2500.0f / 1024, 10, 8},
        {kWings, 700, 2.5f, 5, 5},  {kCrowns, 700, 3, 5, 5},
        {kHair, 700, 2, 5, 5},      {kColours, 700, -7, 5, 23},
    };
    open();
    for (const Row& r : rows) {
        SCOPED_TRACE(panel(r.category));
        engine::Node& p = node(panel(r.category));
        const float h = node(item(r.category, 1)).getContentSize().height;
        EXPECT_FLOAT_EQ(p.getPositionX(), r.x);
        EXPECT_FLOAT_EQ(p.getPositionY(), h * r.heights);
        EXPECT_EQ(p.getLocalZOrder(), r.z);
        EXPECT_EQ(p.getChildrenCount(), static_cast<std::size_t>(r.count));
        // Tags run from 1 without a gap, in step with the numbers that item() takes.
        for (int n = 1; n <= r.count; ++n) EXPECT_EQ(node(item(r.category, n)).getTag(), n);
    }
    // The ten bracelets stand centred on the window's height, so that all of them are in it.
    EXPECT_FLOAT_EQ(node(panel(kBracelets)).getPositionX(), 700);
    EXPECT_FLOAT_EQ(node(panel(kBracelets)).getPositionY(), 512);
    EXPECT_EQ(node(panel(kBracelets)).getLocalZOrder(), 10);
    // Crowns stand 15 apart; the others touch.
    const engine::Rect crown1 = node(item(kCrowns, 1)).getBoundingBox();
    const engine::Rect crown2 = node(item(kCrowns, 2)).getBoundingBox();
    // The bottom of the first crown less the top of the second: were the first to end at 300 and
    // the second to reach up to 285, the gap would be 15.
    EXPECT_FLOAT_EQ(crown1.origin.y - (crown2.origin.y + crown2.size.height), 15);
    EXPECT_FLOAT_EQ(node(item(kDresses, 1)).getScaleX(), 0.7f);
}

}  // namespace
}  // namespace pelindra::testing
