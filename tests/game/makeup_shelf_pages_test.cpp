// The swatch strips as a child pages them: the paging buttons move each strip by fixed steps,
// so the art decides what each page shows. Every page the buttons reach must show a whole
// swatch, and every swatch must be whole on screen at one of those pages.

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

    // The columns a swatch's drawn pixels cover, relative to its strip's x: the swatch is
    // brought to the middle of the window and drawn with and without it.
    std::pair<int, int> drawnColumns(engine::Node& strip, engine::Node& swatch) {
        const engine::Vec2 rest = strip.getPosition();
        strip.setPosition(384 - swatch.getPositionX(), rest.y);
        const int stripX = static_cast<int>(std::lround(strip.getPositionX()));
        const PixelBox around = windowBox(swatch, 2);
        const Picture with = drawn(game());
        swatch.setVisible(false);
        const Picture without = drawn(game());
        swatch.setVisible(true);
        strip.setPosition(rest);
        const PixelBox art = changedBox(with, without, around);
        EXPECT_FALSE(art.empty()) << "swatch " << swatch.getTag() << " draws nothing";
        return {art.left - stripX, art.right + 1 - stripX};
    }
};

TEST_P(MakeUpShelfPages, EveryReachablePageShowsAWholeSwatchAndEverySwatchIsWholeOnOne) {
    BOOT_DRAWING_OR_SKIP();
    open();
    const Strip& s = GetParam();
    (mu().*s.open)(nullptr);
    game().frames(2);
    engine::Node& strip = node(s.panel);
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

INSTANTIATE_TEST_SUITE_P(Strips, MakeUpShelfPages, ::testing::ValuesIn(kStrips),
                         [](const ::testing::TestParamInfo<Strip>& strip) {
                             return std::string(strip.param.name);
                         });

}  // namespace
}  // namespace pelindra::testing
