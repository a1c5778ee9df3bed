// What the salon shows a child of her eyes: whatever style the hair is given, it hangs beside
// the face and both irises stay in sight, whole: no lock lies over any of either.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "HairSalonFixture.h"
#include "ScenePicture.h"

namespace pelindra::testing {
namespace {

class HairSalonPictures : public HairSalonFixture {};

// The iris pixels on each side of the face's middle: the irises are the only violet in the
// eyes' box (the sky behind her has far more green in it).
struct Irises {
    int left = 0, right = 0;
};

Irises irisPixels(const Picture& p, const PixelBox& eyes, int middle) {
    Irises n;
    for (int y = std::max(0, eyes.top); y <= std::min(p.height - 1, eyes.bottom); ++y)
        for (int x = std::max(0, eyes.left); x <= std::min(p.width - 1, eyes.right); ++x) {
            const std::uint8_t* c = p.at(x, y);
            if (c[2] > c[0] + 40 && std::abs(c[0] - c[1]) < 30) (x < middle ? n.left : n.right)++;
        }
    return n;
}

TEST_F(HairSalonPictures, BothIrisesStayWholeUnderEveryStyle) {
    struct Styling {
        const char* button;  // null: the hair as she comes in
        const char* name;
    };
    const Styling cases[] = {{nullptr, "plain"},
                             {"straightener_button", "straight"},
                             {"curler_button", "curly"},
                             {"big_roller_button", "big rolls"},
                             {"small_roller_button", "small rolls"}};
    const char* const hair[] = {"right_top",   "right_middle", "right_bottom", "right_back",
                                "left_top",    "left_middle",  "left_bottom",  "left_back",
                                "right_crown", "left_crown"};
    BOOT_DRAWING_OR_SKIP();
    for (const Styling& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        if (c.button) {
            pick(c.button);
            visit(kAllEight);
            game().frames(30);
        }
        const PixelBox eyes = windowBox(node("eyes_open"));
        const int middle = (eyes.left + eyes.right) / 2;
        const Irises styled = irisPixels(drawn(game()), eyes, middle);
        for (const char* piece : hair) node(piece).setVisible(false);
        const Irises bare = irisPixels(drawn(game()), eyes, middle);
        ASSERT_GT(bare.left, 200) << "no iris found on the left";
        ASSERT_GT(bare.right, 200) << "no iris found on the right";
        EXPECT_GE(styled.left, bare.left)
            << node("right_top").imageName() << " hides " << bare.left - styled.left << " of "
            << bare.left << " pixels of the left iris";
        EXPECT_GE(styled.right, bare.right)
            << node("left_top").imageName() << " hides " << bare.right - styled.right << " of "
            << bare.right << " pixels of the right iris";
    }
}

}  // namespace
}  // namespace pelindra::testing
