// The braids as the salon shows them: each drawn whole inside its own sprite and hanging beside
// the face, never across the eyes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HairSalonFixture.h"
#include "ScenePicture.h"

namespace pelindra::testing {
namespace {

class HairSalonBraids : public HairSalonFixture {
  protected:
    // Both lower pieces at that length, the braid tool taken and carried onto the top marker,
    // where it works, and the braids let settle.
    void braid(const char* button, int length) {
        open();
        salon().hair_length[hair_sallon::RightBottom] = length;
        salon().hair_length[hair_sallon::LeftBottom] = length;
        pick(button);
        game().down({700, 980});
        game().frames(1);
        game().move({222, 751});
        game().frames(1);
        game().up({222, 751});
        game().frames(30);
    }
};

struct Braiding {
    const char* button;
    int length;  // of both lower pieces
    const char* name;
};

TEST_F(HairSalonBraids, EachBraidIsWholeInsideItsSpriteAndClearOfTheEyes) {
    const Braiding cases[] = {{"double_braid_button", 3, "long double braids"},
                              {"double_braid_button", 2, "medium double braids"},
                              {"single_braid_button", 3, "single braids"}};
    BOOT_DRAWING_OR_SKIP();
    for (const Braiding& c : cases) {
        SCOPED_TRACE(c.name);
        braid(c.button, c.length);
        const PixelBox eyes = windowBox(node("eyes_open"));
        for (const char* name : {"right_braid", "left_braid"}) {
            engine::Node& braid = node(name);
            ASSERT_TRUE(braid.isVisible()) << name;
            const Picture with = drawn(game());
            braid.setVisible(false);
            const Picture without = drawn(game());
            braid.setVisible(true);
            const PixelBox sprite = windowBox(braid);
            const PixelBox drawnBox = changedBox(with, without, sprite);
            ASSERT_FALSE(drawnBox.empty()) << name << " draws nothing";
            // A plait cut by the sprite's edge shows as drawn pixels running up to it.
            EXPECT_GT(drawnBox.left, sprite.left + 1) << name << " " << braid.imageName();
            EXPECT_LT(drawnBox.right, sprite.right - 1) << name << " " << braid.imageName();
            EXPECT_GT(drawnBox.top, sprite.top + 1) << name << " " << braid.imageName();
            EXPECT_LT(drawnBox.bottom, sprite.bottom - 1) << name << " " << braid.imageName();
            EXPECT_TRUE(changedBox(with, without, eyes).empty())
                << name << " " << braid.imageName() << " covers the eyes";
        }
    }
}

// The single braid is one plait, the double braid two: the single braid's other side draws only
// the hair swept back from the temple, not a second plait as long as the first.
TEST_F(HairSalonBraids, TheSingleBraidIsOnePlaitAndTheDoubleBraidTwo) {
    struct Case {
        const char* button;
        bool onePlait;
    };
    BOOT_DRAWING_OR_SKIP();
    for (const Case c : {Case{"double_braid_button", false}, Case{"single_braid_button", true}}) {
        SCOPED_TRACE(c.button);
        braid(c.button, 3);
        int rows[2] = {};
        for (int side = 0; side < 2; ++side) {
            engine::Node& braid = node(side == 0 ? "right_braid" : "left_braid");
            ASSERT_TRUE(braid.isVisible());
            const Picture with = drawn(game());
            braid.setVisible(false);
            const Picture without = drawn(game());
            braid.setVisible(true);
            const PixelBox art = changedBox(with, without, windowBox(braid));
            ASSERT_FALSE(art.empty());
            rows[side] = art.bottom - art.top + 1;
        }
        // How far down the left side hangs, in shares of the right side's plait.
        const double share = static_cast<double>(rows[1]) / rows[0];
        if (c.onePlait) {
            EXPECT_LT(share, 0.5) << "a second plait, " << rows[1] << " rows beside " << rows[0];
        } else {
            EXPECT_GT(share, 0.8) << "the second plait is short: " << rows[1] << " rows beside "
                                  << rows[0];
        }
    }
}

}  // namespace
}  // namespace pelindra::testing
