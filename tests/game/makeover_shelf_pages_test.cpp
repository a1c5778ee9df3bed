// The makeover's tool shelf as a child pages it: each page stands 400 points left of the one
// before, so the art decides what each shows. Every tool must be drawn whole inside the window
// on one of the eight pages, the first tool on the first page, the only one that shows it.

#include <gtest/gtest.h>

#include <string>

#include "MakeOverFixture.h"
#include "ScenePicture.h"

namespace pelindra::testing {
namespace {

using MakeOverShelfPages = MakeOverFixture;

TEST_F(MakeOverShelfPages, EveryToolIsWholeInsideTheWindowOnAPage) {
    BOOT_DRAWING_OR_SKIP();
    openScene("MakeOver");
    engine::Node& shelf = node("tool_panel");
    const float first = shelf.getPositionX();
    auto whole = [](const Extent& art, float x) {
        return x + art.left >= 0 && x + art.right <= 768;
    };
    for (engine::Node* tool : shelf.getChildren()) {
        const std::string name = tool->getName();
        const Extent art = drawnExtent(game(), shelf, *tool);
        ASSERT_FALSE(art.empty) << name << " draws nothing";
        EXPECT_GE(shelf.getPositionY() + art.bottom, 0)
            << name << " hangs below the window by " << -(shelf.getPositionY() + art.bottom);
        int pageShown = 0;
        for (int page = MakeOver::kLastPage; page >= 1; --page)
            if (whole(art, first - 400.0f * static_cast<float>(page - 1))) pageShown = page;
        EXPECT_GT(pageShown, 0) << name << " (columns " << art.left << " to " << art.right
                                << " of the shelf) is never whole";
        if (tool == shelf.getChildren().front()) {
            EXPECT_EQ(pageShown, 1) << name << " is cut by the window on the first page, from "
                                    << first + static_cast<float>(art.left);
        }
    }
}

}  // namespace
}  // namespace pelindra::testing
