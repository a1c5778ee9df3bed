// "sorry your hair is too short" as a child sees it: white letters that stand out from what lies
// right round them, over the princess's pale face or over anything else the salon shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "HairSalonFixture.h"
#include "ScenePicture.h"
#include "engine/nodes/LayerColor.h"

namespace pelindra::testing {
namespace {

// Relative luminance of an sRGB pixel, 0 (black) to 1 (white).
double luminance(const std::uint8_t* rgb) {
    auto linear = [](std::uint8_t c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2]);
}

class HairSalonLabel : public HairSalonFixture {
  protected:
    // The contrast between the letters and what lies between them inside the label's box: the
    // letters' brightest pixels against the middle of the rest.
    static double contrast(const Picture& p, const PixelBox& box) {
        std::vector<double> lum;
        for (int y = std::max(0, box.top); y <= std::min(p.height - 1, box.bottom); ++y)
            for (int x = std::max(0, box.left); x <= std::min(p.width - 1, box.right); ++x)
                lum.push_back(luminance(p.at(x, y)));
        std::sort(lum.begin(), lum.end());
        const double letters = lum.back();
        const double around = lum[lum.size() / 2];
        return (std::max(letters, around) + 0.05) / (std::min(letters, around) + 0.05);
    }
};

TEST_F(HairSalonLabel, TheTooShortLabelStandsOutOverTheFaceAndOverWhite) {
    BOOT_DRAWING_OR_SKIP();
    for (const bool overWhite : {false, true}) {
        SCOPED_TRACE(overWhite ? "over a white window" : "over her face");
        open();
        engine::Node& label = node("too_short_label");
        if (overWhite) {
            for (engine::Node* child : layer().getChildren())
                if (child != &label) child->setVisible(false);
            layer().addChild(engine::LayerColor::create({255, 255, 255, 255}), -10);
        }
        label.setPosition(384, 512);  // where a too-short braid shows it
        const Picture shown = drawn(game());
        const PixelBox box = windowBox(label);
        // The letters are drawn, and read at 4.5 : 1 or better, as small text must.
        label.setVisible(false);
        EXPECT_GT(changedPixels(shown, drawn(game())), 200) << "no letters drawn";
        EXPECT_GE(contrast(shown, box), 4.5);
    }
}

}  // namespace
}  // namespace pelindra::testing
