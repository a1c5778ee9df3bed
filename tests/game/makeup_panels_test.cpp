#include <string>
#include <vector>

#include "MakeUpFixture.h"
#include "engine/base/Log.h"
#include "engine/nodes/MenuItemImage.h"

namespace pelindra::testing {
namespace {

using MakeUpPanels = MakeUpFixture;

// Lets a page slide finish.
constexpr int kSlideFrames = 40;

// The row starts at x 1800, so page 5 stands at 1800 - 5 * 400 = -200 and page 7, the last, at
// -1000. There the next button hides, so the eighth tap finds nothing to press and must change
// nothing.
TEST_F(MakeUpPanels, TheRowPagesFourHundredAtATimeUpToItsLastPage) {
    open();
    for (int page = 1; page <= 5; ++page) {
        game().tap(centre("next_button"));
        game().frames(kSlideFrames);
    }
    EXPECT_EQ(mu().panel_page, 5);
    EXPECT_EQ(node("category_menu").getPosition(), (engine::Vec2{-200, 100}));
    EXPECT_TRUE(item("prev_button").isVisible());
    for (int page = 6; page <= 7; ++page) {
        game().tap(centre("next_button"));
        game().frames(kSlideFrames);
    }
    game().tap(centre("next_button"));  // the eighth press
    game().frames(kSlideFrames);
    EXPECT_EQ(mu().panel_page, 7);
    EXPECT_EQ(node("category_menu").getPosition(), (engine::Vec2{-1000, 100}));
    EXPECT_FALSE(item("next_button").isVisible());
    EXPECT_FALSE(item("next_button").isEnabled());
}

// Opens each category, pages its panel to the far end and back as far as it goes, and closes.
TEST_F(MakeUpPanels, EachPanelOpensAtItsPlaceAndPagesBetweenItsLimits) {
    struct Case {
        void (MakeUp::*open)(engine::Ref*);
        const char* log;
        const char* panel;
        // A pointer to the member that marks this category as open, so that one loop can check a
        // different field in each row.
        int MakeUp::*flag;
        engine::Vec2 at;
        // The page number at opening, the page where next hides and the page where prev hides. The
        // last need not equal the first: earrings open at 1 but page back to 0, and lashes open at
        // 1 but page back only to 3.
        int first, nextLimit, prevLimit;
        // Points moved per page: 600 for the eyeliner, 400 for the other panels.
        float page;
    };
    const Case cases[] = {
        {&MakeUp::blush_method,
         "blush_method",
         "blush_panel",
         &MakeUp::blush_open,
         {1200, 80},
         1,
         5,
         1,
         400},
        {&MakeUp::earrings_method,
         "earrings_method",
         "earrings_panel",
         &MakeUp::earrings_open,
         {1000, 80},
         1,
         3,
         0,
         400},
        {&MakeUp::eyebraw_method,
         "eyebraw_method",
         "eyebrow_panel",
         &MakeUp::eyebrow_open,
         {600, 80},
         1,
         3,
         1,
         400},
        {&MakeUp::eyecolor_method,
         "eyecolor_method",
         "eye_color_panel",
         &MakeUp::eye_color_open,
         {1200, 80},
         1,
         7,
         1,
         400},
        {&MakeUp::eyelesh_method,
         "eyelesh_method",
         "lash_panel",
         &MakeUp::lash_open,
         {1000, 80},
         1,
         6,
         3,
         400},
        {&MakeUp::eyeliner_method,
         "eyeliner_method",
         "eyeliner_panel",
         &MakeUp::eyeliner_open,
         {1600, 80},
         1,
         5,
         1,
         600},
        {&MakeUp::eyeshadow_method,
         "eyeshadow_method",
         "eye_shadow_panel",
         &MakeUp::eye_shadow_open,
         {1200, 40},
         0,
         4,
         0,
         400},
        {&MakeUp::lipsstick_method,
         "lipsstick_method",
         "lipstick_panel",
         &MakeUp::lipstick_open,
         {900, 80},
         0,
         3,
         0,
         400},
        {&MakeUp::hair_method,
         "hair_method",
         "hair_panel",
         &MakeUp::hair_open,
         {800, 80},
         0,
         2,
         0,
         400},
        {&MakeUp::hair_color_method,
         "hair_color_method",
         "hair_color_panel",
         &MakeUp::hair_color_open,
         {1800, 120},
         0,
         7,
         0,
         400},
        {&MakeUp::band_method,
         "band_method",
         "band_panel",
         &MakeUp::band_open,
         {900, 80},
         0,
         3,
         0,
         400},
    };
    // The scene is opened once for all rows, so each round depends on close having restored the
    // row and the paging buttons. The checks at the end of the loop cover just that.
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        (mu().*c.open)(nullptr);
        EXPECT_TRUE(logged(c.log));
        EXPECT_EQ(mu().*c.flag, 1);
        EXPECT_EQ(mu().panel_page, c.first);
        EXPECT_EQ(node(c.panel).getPosition(), c.at);
        EXPECT_FALSE(item("prev_button").isVisible());
        EXPECT_TRUE(node("close_menu").isVisible());
        EXPECT_FALSE(node("category_menu").isVisible());
        EXPECT_FALSE(menu("category_menu").isEnabled());

        int presses = 0;
        // The limit of 12 presses ends the loop if the button never hides; the page check below
        // then fails instead of the test hanging.
        while (item("next_button").isVisible() && presses++ < 12) {
            game().tap(centre("next_button"));
            game().frames(kSlideFrames);
        }
        EXPECT_EQ(mu().panel_page, c.nextLimit);
        // The blush panel opens at x 1200 on page 1 and ends on page 5, at 1200 - 400 * 4 = -400.
        // The eyeliner, with its wider page, ends at 1600 - 600 * 4 = -800.
        EXPECT_EQ(node(c.panel).getPosition(),
                  (engine::Vec2{c.at.x - c.page * (c.nextLimit - c.first), c.at.y}));
        presses = 0;
        while (item("prev_button").isVisible() && presses++ < 12) {
            game().tap(centre("prev_button"));
            game().frames(kSlideFrames);
        }
        EXPECT_EQ(mu().panel_page, c.prevLimit);
        // Where prev stops decides the place, not where the panel opened. Lashes stop on page 3 at
        // 1000 - 400 * 2 = 200, while earrings go one page beyond their start, to 1000 + 400 =
        // 1400.
        EXPECT_EQ(node(c.panel).getPosition(),
                  (engine::Vec2{c.at.x - c.page * (c.prevLimit - c.first), c.at.y}));

        game().tap(centre("close_button"));
        EXPECT_EQ(mu().*c.flag, 0);
        EXPECT_EQ(mu().categories_open, 1);
        EXPECT_EQ(mu().panel_page, 0);
        EXPECT_EQ(node(c.panel).getPosition(), (engine::Vec2{0, 4000}));
        // Close brings the row back at its first page, whatever page it was on before the category
        // was opened.
        EXPECT_EQ(node("category_menu").getPosition(), (engine::Vec2{1800, 100}));
        EXPECT_TRUE(node("category_menu").isVisible());
        EXPECT_TRUE(menu("category_menu").isEnabled());
        EXPECT_FALSE(node("close_menu").isVisible());
        EXPECT_TRUE(item("next_button").isVisible());
        EXPECT_FALSE(item("prev_button").isVisible());
    }
    EXPECT_TRUE(logged("close"));
}

// Blush opens on page 1. The two next presses log 1 and 2, and prev logs 3 under the same label
// before it goes back to 2. Page 4 is never reached, so its line must be missing.
TEST_F(MakeUpPanels, PagingTheBlushPanelLogsThePageBeforeEachPress) {
    open();
    mu().blush_method(nullptr);
    // Emptied after the panel has opened, so that lines from earlier calls can't satisfy the
    // checks.
    engine::Log::getInstance().clear();
    mu().next_method(nullptr);
    mu().next_method(nullptr);
    mu().prev_method(nullptr);
    EXPECT_TRUE(logged("var_next 1"));
    EXPECT_TRUE(logged("var_next 2"));
    EXPECT_TRUE(logged("var_next 3"));
    EXPECT_FALSE(logged("var_next 4"));
}

// Paging the row to its end hides the next button. Opening blush or hair leaves it hidden, so
// those panels can't be paged on; opening the band shows it again. Close shows it in all three
// cases, which also lets the next round page the row once more.
TEST_F(MakeUpPanels, AfterTheRowsLastPageOnlyTheBandBringsNextBack) {
    struct Case {
        void (MakeUp::*open)(engine::Ref*);
        bool nextShown;
    };
    const Case cases[] = {{&MakeUp::blush_method, false},
                          {&MakeUp::hair_method, false},
                          {&MakeUp::band_method, true}};
    open();
    for (const Case& c : cases) {
        while (item("next_button").isVisible()) mu().next_method(nullptr);
        game().frames(kSlideFrames);
        (mu().*c.open)(nullptr);
        EXPECT_EQ(item("next_button").isVisible(), c.nextShown);
        EXPECT_FALSE(item("prev_button").isVisible());
        mu().close(nullptr);
        EXPECT_TRUE(item("next_button").isVisible());
        EXPECT_EQ(node("category_menu").getPosition(), (engine::Vec2{1800, 100}));
    }
}

TEST_F(MakeUpPanels, TheLipstickCategoryWaitsForTheShelfToRest) {
    open();
    state::temp = 2;
    mu().lipsstick_method(nullptr);
    EXPECT_EQ(mu().lipstick_open, 0);
    EXPECT_TRUE(node("category_menu").isVisible());
    EXPECT_EQ(node("lipstick_panel").getPosition(), (engine::Vec2{0, 4000}));
    state::temp = 1;
    mu().lipsstick_method(nullptr);
    EXPECT_EQ(mu().lipstick_open, 1);
}

// Two quick presses carry the strip two whole pages, however far the first slide had got.
TEST_F(MakeUpPanels, AQuickSecondPressStillEndsOnAPage) {
    open();
    mu().eyecolor_method(nullptr);
    mu().next_method(nullptr);
    // Twelve frames is well short of the 40 that a slide is given, so the second press comes while
    // the strip may still be moving. From x 1200 two pages must end at 400; a slide counted from
    // the halfway place would stop between pages.
    game().frames(12);
    mu().next_method(nullptr);
    game().frames(kSlideFrames);
    EXPECT_EQ(mu().panel_page, 3);
    EXPECT_EQ(node("eye_color_panel").getPosition(), (engine::Vec2{400, 80}));
}

// Close has to stop the running slide as well as move the panel. A slide that went on would carry
// the panel away from (0, 4000) during the frames that follow.
TEST_F(MakeUpPanels, ClosingDuringASlideParksThePanelForGood) {
    open();
    mu().hair_color_method(nullptr);
    mu().next_method(nullptr);
    game().frames(5);
    mu().close(nullptr);
    game().frames(kSlideFrames);
    EXPECT_EQ(node("hair_color_panel").getPosition(), (engine::Vec2{0, 4000}));
}

// Close puts the panel away but not the tool: the brush stays visible with state 30. The eyebrow
// already has its new tint, since the choice sets it before any stroke.
TEST_F(MakeUpPanels, ClosingLeavesAnArmedToolInTheHand) {
    open();
    mu().eyebraw_method(nullptr);
    mu().last_touch = {384, 600};
    mu().eyebro_brush_method(&item("eyebrow_panel_button_3"));
    mu().close(nullptr);
    EXPECT_EQ(mu().tool_state, 30);
    EXPECT_TRUE(node("eyebrow_brush").isVisible());
    EXPECT_EQ(tint("eyebrow"), (engine::Color3B{34, 21, 12}));
}

// Every swatch of every panel, drawn from a file or from a sheet's frame, has its normal picture
// made (and so drawn and listed) before its selected one, whatever the compiler.
TEST_F(MakeUpPanels, EverySwatchMakesItsNormalPictureFirst) {
    open();
    int swatches = 0;
    std::vector<engine::Node*> pending{&layer()};
    while (!pending.empty()) {
        engine::Node* at = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), at->getChildren().begin(), at->getChildren().end());
        auto* item = dynamic_cast<engine::MenuItemImage*>(at);
        if (!item || !item->getSelectedImage()) continue;
        ++swatches;
        ASSERT_GE(item->getChildrenCount(), 2u);
        EXPECT_EQ(item->getChildren()[0], item->getNormalImage()) << item->imageName();
        EXPECT_EQ(item->getChildren()[1], item->getSelectedImage()) << item->imageName();
    }
    EXPECT_GT(swatches, 50);
}

}  // namespace
}  // namespace pelindra::testing
