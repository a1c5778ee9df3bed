// The make-up studio's hairstyle swatches, each tinted with its style's colour: the tint must
// fall on the hair alone, and the five styles must be told apart at a glance.

#include <gtest/gtest.h>

#include <vector>

#include "MakeUpFixture.h"
#include "TintMask.h"

namespace pelindra::testing {
namespace {

class MakeUpHairstyleSwatches : public MakeUpFixture {};

TEST_F(MakeUpHairstyleSwatches, TintOnlyTheHairAndShowFiveShapes) {
    BOOT_DRAWING_OR_SKIP();
    open();
    mu().hair_method(nullptr);
    game().frames(2);
    expectHairOnlyAndStylesApart(tintMasks(game(), node("hair_panel")), "make-up");
}

}  // namespace
}  // namespace pelindra::testing
