// The swatch strips as a child pages them: the paging buttons move each strip by fixed steps,
// so the art decides what each page shows. Every page the buttons reach must show a whole
// swatch, every swatch must be whole on screen at one of those pages, none may hang below the
// window, and no page may draw over the paging buttons or the close button above the strip.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "MakeUpFixture.h"
#include "ScenePicture.h"

namespace pelindra::testing {
namespace {

struct Strip {
    void (MakeUp::*open)(engine::Ref*);
    const char* panel;
    const char* name;
};

const Strip kStrips[] = {
    {&MakeUp::blush_method, "blush_panel", "blush"},
    {&MakeUp::earrings_method, "earrings_panel", "earrings"},
    {&MakeUp::eyebraw_method, "eyebrow_panel", "eyebrows"},
    {&MakeUp::eyecolor_method, "eye_color_panel", "eye_colour"},
    {&MakeUp::eyelesh_method, "lash_panel", "lashes"},
    {&MakeUp::eyeliner_method, "eyeliner_panel", "eyeliner"},
    {&MakeUp::eyeshadow_method, "eye_shadow_panel", "eye_shadow"},
    {&MakeUp::lipsstick_method, "lipstick_panel", "lipstick"},
    {&MakeUp::hair_method, "hair_panel", "hairstyle"},
    {&MakeUp::hair_color_method, "hair_color_panel", "hair_colour"},
    {&MakeUp::band_method, "band_panel", "hair_band"},
};

void PrintTo(const Strip& strip, std::ostream* out) {
    *out << strip.name;
}

class MakeUpShelfPages : public MakeUpFixture, public ::testing::WithParamInterface<Strip> {
  protected:
    // Where the strip stands at each page the paging buttons reach: forward until "next.png"
    // hides itself, then back until "pre.png" does, each move let run to its end.
    std::set<int> reachablePlaces(const engine::Node& strip) {
        std::set<int> places{static_cast<int>(std::lround(strip.getPositionX()))};
        for (auto step : {&MakeUp::next_method, &MakeUp::prev_method}) {
            engine::Node& button =
                node(step == &MakeUp::next_method ? "next_button" : "prev_button");
            for (int i = 0; i < 20 && button.isVisible(); ++i) {
                (mu().*step)(nullptr);
                game().frames(40);
                places.insert(static_cast<int>(std::lround(strip.getPositionX())));
            }
        }
        return places;
    }

    // The columns a swatch's drawn pixels cover, relative to its strip's x.
    std::pair<int, int> drawnColumns(engine::Node& strip, engine::Node& swatch) {
        const Extent art = drawnExtent(game(), strip, swatch);
        EXPECT_FALSE(art.empty) << "swatch " << swatch.getTag() << " draws nothing";
        return {art.left, art.right};
    }

    // Opens the strip and lets it settle.
    engine::Node& openStrip(const Strip& s) {
        open();
        (mu().*s.open)(nullptr);
        game().frames(2);
        return node(s.panel);
    }
};

TEST_P(MakeUpShelfPages, EveryReachablePageShowsAWholeSwatchAndEverySwatchIsWholeOnOne) {
    BOOT_DRAWING_OR_SKIP();
    const Strip& s = GetParam();
    engine::Node& strip = openStrip(s);
    const std::set<int> places = reachablePlaces(strip);
    ASSERT_GE(places.size(), 2u) << "the strip pages";

    std::vector<std::pair<int, int>> columns;
    for (engine::Node* swatch : strip.getChildren())
        columns.push_back(drawnColumns(strip, *swatch));
    auto wholeAt = [](std::pair<int, int> c, int x) {
        return x + c.first >= 0 && x + c.second <= 768;
    };
    for (int x : places) {
        int whole = 0;
        for (const auto& c : columns) whole += wholeAt(c, x);
        EXPECT_GT(whole, 0) << s.name << ": no whole swatch with the strip at x " << x;
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        bool seen = false;
        for (int x : places) seen = seen || wholeAt(columns[i], x);
        EXPECT_TRUE(seen) << s.name << ": swatch " << i + 1 << " (columns " << columns[i].first
                          << " to " << columns[i].second << " of the strip) is never whole";
    }
}

TEST_P(MakeUpShelfPages, EverySwatchIsDrawnAboveTheBottomOfTheWindow) {
    BOOT_DRAWING_OR_SKIP();
    const Strip& s = GetParam();
    engine::Node& strip = openStrip(s);
    const float y = strip.getPositionY();
    for (engine::Node* swatch : strip.getChildren()) {
        const Extent art = drawnExtent(game(), strip, *swatch);
        ASSERT_FALSE(art.empty) << "swatch " << swatch->getTag() << " draws nothing";
        EXPECT_GE(y + art.bottom, 0) << s.name << ": swatch " << swatch->getTag() << " hangs "
                                     << -(y + art.bottom) << " points below the window";
    }
}

TEST_P(MakeUpShelfPages, NoPageDrawsOverThePagingOrCloseButtons) {
    BOOT_DRAWING_OR_SKIP();
    const Strip& s = GetParam();
    engine::Node& strip = openStrip(s);
    const std::set<int> places = reachablePlaces(strip);
    const engine::Vec2 rest = strip.getPosition();
    for (int x : places) {
        strip.setPosition(static_cast<float>(x), rest.y);
        const Picture with = drawn(game());
        strip.setVisible(false);
        const Picture without = drawn(game());
        strip.setVisible(true);
        for (const char* button : {"prev_button", "next_button", "close_button"}) {
            const PixelBox covered = changedBox(with, without, windowBox(node(button)));
            EXPECT_TRUE(covered.empty())
                << s.name << " with the strip at x " << x << " draws over " << button
                << " from window row " << covered.top << " to " << covered.bottom;
        }
    }
    strip.setPosition(rest);
}

INSTANTIATE_TEST_SUITE_P(Strips, MakeUpShelfPages, ::testing::ValuesIn(kStrips),
                         [](const ::testing::TestParamInfo<Strip>& strip) {
                             return std::string(strip.param.name);
                         });

}  // namespace
}  // namespace pelindra::testing
