// What the dress-up room shows a child: the necklace she picks under whatever hair she wears,
// and hairstyle thumbnails that tell the styles apart.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pelindra::testing
