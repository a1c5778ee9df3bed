// The braids as the salon shows them: each drawn whole inside its own sprite and hanging beside
// the face, never across the eyes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HairSalonFixture.h"
#include "ScenePicture.h"

namespace pelindra::testing {
namespace {

class HairSalonBraids : public HairSalonFixture {};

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
        open();
        salon().hair_length[hair_sallon::RightBottom] = c.length;
        salon().hair_length[hair_sallon::LeftBottom] = c.length;
        pick(c.button);
        // Onto the top marker, where the braiding tool works.
        game().down({700, 980});
        game().frames(1);
        game().move({222, 751});
        game().frames(1);
        game().up({222, 751});
        game().frames(30);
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

}  // namespace
}  // namespace pelindra::testing
