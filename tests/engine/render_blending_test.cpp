// Blending: what each blend function makes of a quad over what is already drawn. Opaque art
// drawn "over" skips blending entirely, so these cases also pin down when that is allowed.

#include <string>
#include <vector>

#include "RenderTestSupport.h"

namespace engine::rendertest {
namespace {

// None means no texture: the quad is drawn with a null one and shows its vertex colour alone.
enum class Art { OpaqueBlue, BlueWithTransparentRightHalf, None };

struct BlendCase {
    std::string name;
    Art art;
    Color4B vertexColor;  // premultiplied
    BlendFunc blend;
    // These are the colours before the green strip is drawn; the test derives those under the
    // strip from them.
    Color4B left, right;  // expected over opaque red, left and right half
};

void PrintTo(const BlendCase& c, std::ostream* out) {
    *out << c.name;
}

const Color4B kWhite{255, 255, 255, 255};
const BlendFunc kOver = BlendFunc::alphaPremultiplied();

class RenderBlending : public RenderTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(RenderBlending, QuadOverOpaqueRed) {
    openContext(16, 16);
    if (IsSkipped() || HasFatalFailure()) return;
    const BlendCase& c = GetParam();
    Texture2D* art = nullptr;
    if (c.art == Art::OpaqueBlue)
        art = makeTexture(4, 4, [](int, int) { return Color4B{0, 0, 255, 255}; });
    if (c.art == Art::BlueWithTransparentRightHalf) {
        // Four texels stretch over 16 pixels, so the halves meet at x = 8. The probes at 3 and 12
        // stay clear of that border, where filtering could mix them.
        art = makeTexture(4, 4, [](int x, int) {
            return x < 2 ? Color4B{0, 0, 255, 255} : Color4B{0, 0, 0, 0};
        });
    }
    renderer_->beginFrame(Size(16, 16), {0, 0, 0, 1});
    const Quad red = quadFor(Rect(0, 0, 16, 16), {255, 0, 0, 255});
    renderer_->drawQuads(nullptr, kOver, &red, 1);
    const Quad quad = quadFor(Rect(0, 0, 16, 16), c.vertexColor);
    renderer_->drawQuads(art, c.blend, &quad, 1);
    // Half-transparent green over the bottom strip: blending must be back on after any case.
    const Quad strip = quadFor(Rect(0, 0, 16, 4), premultiplied(0, 255, 0, 128));
    // The strip covers the bottom four rows, 12 to 15 counted from the top. The probes at row 6
    // see the case alone, those at row 14 see it under the strip.
    renderer_->drawQuads(nullptr, kOver, &strip, 1);
    renderer_->endFrame();

    const Picture picture = frame();
    EXPECT_PIXEL(picture, 3, 6, c.left, 2);
    EXPECT_PIXEL(picture, 12, 6, c.right, 2);
    // Half transparent green adds 128 and keeps 127/255 of what is below. Over {127, 0, 128} that
    // makes {63, 128, 63}. Over blue it keeps 127 of the blue, which would be 0 if blending had
    // stayed off.
    auto underGreen = [](Color4B below) {
        auto keep = [](std::uint8_t v) { return static_cast<std::uint8_t>(v * 127 / 255); };
        return Color4B{keep(below.r), static_cast<std::uint8_t>(128 + keep(below.g)), keep(below.b),
                       255};
    };
    // The tolerance is one wider than above because rounding from two blends can add up.
    EXPECT_PIXEL(picture, 3, 14, underGreen(c.left), 3);
    EXPECT_PIXEL(picture, 12, 14, underGreen(c.right), 3);
}

// At half opacity, blue over red gives 255 × 127/255 = 127 red plus 128 blue. Adding keeps both at
// 255. Erasing multiplies the red by one minus an alpha of one, leaving black, so opaque art may
// skip blending only when the blend function would let it cover.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderBlending,
    ::testing::ValuesIn(std::vector<BlendCase>{
        {"OpaqueArtCovers", Art::OpaqueBlue, kWhite, kOver, {0, 0, 255, 255}, {0, 0, 255, 255}},
        {"OpaqueArtStraightAlphaCovers",
         Art::OpaqueBlue,
         kWhite,
         BlendFunc::alphaNonPremultiplied(),
         {0, 0, 255, 255},
         {0, 0, 255, 255}},
        {"OpaqueArtAtHalfOpacityMixes",
         Art::OpaqueBlue,
         premultiplied(255, 255, 255, 128),
         kOver,
         {127, 0, 128, 255},
         {127, 0, 128, 255}},
        {"TransparentTexelsLetTheRedThrough",
         Art::BlueWithTransparentRightHalf,
         kWhite,
         kOver,
         {0, 0, 255, 255},
         {255, 0, 0, 255}},
        {"OpaqueArtAdds",
         Art::OpaqueBlue,
         kWhite,
         {blend::kOne, blend::kOne},
         {255, 0, 255, 255},
         {255, 0, 255, 255}},
        {"OpaqueArtErases",
         Art::OpaqueBlue,
         kWhite,
         {blend::kZero, blend::kOneMinusSrcAlpha},
         {0, 0, 0, 255},
         {0, 0, 0, 255}},
        {"HalfTransparentFlatColourMixes",
         Art::None,
         premultiplied(0, 0, 255, 128),
         kOver,
         {127, 0, 128, 255},
         {127, 0, 128, 255}},
        {"OpaqueFlatColourCovers",
         Art::None,
         {0, 0, 255, 255},
         kOver,
         {0, 0, 255, 255},
         {0, 0, 255, 255}},
    }),
    [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace engine::rendertest
