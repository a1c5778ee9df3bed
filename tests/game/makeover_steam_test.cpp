// The steamer's smoke over the face, as a child sees it: soft puffs of steam, with no square
// edge anywhere.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "MakeOverFixture.h"
#include "ScenePicture.h"

namespace pelindra::testing {
namespace {

class MakeOverSteam : public MakeOverFixture {};

TEST_F(MakeOverSteam, TheSteamIsSoftPuffsWithoutAHardEdge) {
    BOOT_DRAWING_OR_SKIP();
    openScene("MakeOver");
    pick("steam_button");
    // The steamer held over the face while the steam builds up.
    game().down({300, 500});
    game().frames(1);
    game().move({384, 470});
    game().wait(2);
    engine::Node& smoke = node("steam_smoke");
    ASSERT_TRUE(smoke.isVisible());
    // The steam alone, on the bare window: what it shows there is its own colour times its
    // coverage, whatever the face under it looks like.
    std::vector<engine::Node*> hidden;
    for (engine::Node* other : smoke.getParent()->getChildren())
        if (other != &smoke && other->isVisible()) hidden.push_back(other);
    for (engine::Node* other : hidden) other->setVisible(false);
    const Picture steam = drawn(game());
    smoke.setVisible(false);
    const Picture clear = drawn(game());
    smoke.setVisible(true);
    for (engine::Node* other : hidden) other->setVisible(true);
    game().up({384, 470});

    // How much the steam shows at each pixel, and where that steps by much from one pixel to the
    // next: a particle drawn as a square shows its edge as such a step all along its sides.
    int covered = 0, steps = 0;
    for (int y = 0; y < steam.height; ++y)
        for (int x = 0; x < steam.width; ++x) {
            const int here = steam.difference(clear, x, y);
            covered += here > 8;
            if (x + 1 < steam.width && std::abs(steam.difference(clear, x + 1, y) - here) > 40)
                ++steps;
            if (y + 1 < steam.height && std::abs(steam.difference(clear, x, y + 1) - here) > 40)
                ++steps;
        }
    EXPECT_GT(covered, 2000) << "the steam shows";
    EXPECT_LT(steps, 20) << "the steam has hard edges (" << steps << " sharp steps)";
}

}  // namespace
}  // namespace pelindra::testing
