// What the dress-up room shows a child: the necklace she picks under whatever hair she wears,
// hairstyle thumbnails that tell the styles apart, and every thumbnail whole on its card and on
// the panel's backdrop.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DressupFixture.h"
#include "ScenePicture.h"
#include "TintMask.h"

namespace pelindra::testing {
namespace {

class DressupPictures : public DressupFixture {};

// The neckline, from the shoulders to below a pendant, in window pixels.
constexpr PixelBox kNeckline{290, 324, 390, 394};

TEST_F(DressupPictures, EveryNecklaceChangesTheNecklineUnderEveryHairstyle) {
    BOOT_DRAWING_OR_SKIP();
    open();
    for (int style = 1; style <= 5; ++style) {
        openPanel(kHair);
        choose(kHair, style);
        closePanel();
        openPanel(kNecklaces);
        std::vector<Picture> worn;
        for (int n = 1; n <= 6; ++n) {
            choose(kNecklaces, n);
            worn.push_back(drawn(game()));
        }
        closePanel();
        for (int a = 0; a < 6; ++a)
            for (int b = a + 1; b < 6; ++b) {
                const PixelBox changed = changedBox(worn[a], worn[b], kNeckline, 12);
                EXPECT_FALSE(changed.empty()) << "hairstyle " << style << ": necklaces " << a + 1
                                              << " and " << b + 1 << " look the same";
            }
    }
}

TEST_F(DressupPictures, HairstyleThumbnailsTintOnlyTheHairAndShowFiveShapes) {
    BOOT_DRAWING_OR_SKIP();
    open();
    openPanel(kHair);
    expectHairOnlyAndStylesApart(tintMasks(game(), node(panel(kHair))), "dress-up");
}

// The box of a node in design points from its strip's position (x right, y up).
Extent boxFromStrip(const engine::Node& strip, const engine::Node& item) {
    const engine::Rect box = item.getBoundingBox();
    const engine::Vec2 origin = item.getParent()->convertToWorldSpace(box.origin);
    const engine::Vec2 at = strip.getPosition();
    return {static_cast<int>(std::lround(origin.x - at.x)),
            static_cast<int>(std::lround(origin.x + box.size.width - at.x)),
            static_cast<int>(std::lround(origin.y - at.y)),
            static_cast<int>(std::lround(origin.y + box.size.height - at.y)), false};
}

TEST_F(DressupPictures, EveryThumbnailIsWholeInItsPictureAndStandsOnTheBackdrop) {
    BOOT_DRAWING_OR_SKIP();
    open();
    for (int category = kDresses; category <= kColours; ++category) {
        openPanel(category);
        engine::Node& strip = node(panel(category));
        engine::Node& backdrop = node("panel_backdrop");
        strip.setVisible(false);
        const Picture with = drawn(game());
        backdrop.setVisible(false);
        const Picture without = drawn(game());
        backdrop.setVisible(true);
        strip.setVisible(true);
        const PixelBox board = changedBox(with, without, windowBox(backdrop));
        ASSERT_FALSE(board.empty()) << "no backdrop behind " << panel(category);
        const int x = static_cast<int>(std::lround(strip.getPositionX()));
        for (engine::Node* thumbnail : strip.getChildren()) {
            const std::string name = panel(category) + std::string(" ") +
                                     std::to_string(thumbnail->getTag()) + " " +
                                     thumbnail->imageName();
            // On the backdrop, as the panel shows it.
            const Extent shown = drawnExtent(game(), strip, *thumbnail);
            ASSERT_FALSE(shown.empty) << name << " draws nothing";
            EXPECT_GE(x + shown.left, board.left) << name << " hangs out of the backdrop";
            EXPECT_LE(x + shown.right, board.right + 1) << name << " hangs out of the backdrop";
            // Whole in its own picture, looked at full size: a drawing cut by the picture's
            // edge runs up to it.
            const float scaleX = thumbnail->getScaleX(), scaleY = thumbnail->getScaleY();
            thumbnail->setScale(1, 1);
            const Extent art = drawnExtent(game(), strip, *thumbnail);
            const Extent picture = boxFromStrip(strip, *thumbnail);
            thumbnail->setScale(scaleX, scaleY);
            EXPECT_GT(art.left, picture.left) << name << " is cut off on the left";
            EXPECT_LT(art.right, picture.right) << name << " is cut off on the right";
            EXPECT_GT(art.bottom, picture.bottom) << name << " is cut off at the bottom";
            EXPECT_LT(art.top, picture.top) << name << " is cut off at the top";
        }
        closePanel();
    }
}

// The earrings' cards stand on the column's middle, as every other column's thumbnails do, and
// inside the window; so do the boxes a finger chooses them by, but for the last card's, whose
// clear margins the make-up studio's strip pages by.
TEST_F(DressupPictures, TheEarringsStandOnTheColumnsMiddleInsideTheWindow) {
    BOOT_DRAWING_OR_SKIP();
    open();
    openPanel(kEarrings);
    engine::Node& strip = node(panel(kEarrings));
    const int x = static_cast<int>(std::lround(strip.getPositionX()));
    for (engine::Node* thumbnail : strip.getChildren()) {
        SCOPED_TRACE(thumbnail->imageName());
        const Extent card = drawnExtent(game(), strip, *thumbnail);
        ASSERT_FALSE(card.empty);
        EXPECT_NEAR(x + (card.left + card.right) / 2.0, 700, 2) << "off the column's middle";
        EXPECT_GE(x + card.left, 610) << "past the backdrop's left edge";
        EXPECT_LE(x + card.right, 768) << "past the window";
        if (thumbnail->getTag() < 6) {
            EXPECT_LE(x + boxFromStrip(strip, *thumbnail).right, 768) << "box past the window";
        }
    }
}

}  // namespace
}  // namespace pelindra::testing
