// Quads that show their texels one to one are sampled nearest (the same picture, cheaper);
// everything else must keep bilinear filtering.

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/PixelExact.h"

namespace engine::rendertest {
namespace {

// One row of the table: a quad in design points, the size in texels of the texture it shows, and
// the answer isPixelExact must give. A single toPixels serves both axes, so a row cannot describe
// a window stretched unevenly.
struct ExactCase {
    std::string name;
    Quad quad;
    int textureW, textureH;
    float toPixels;  // design points to framebuffer pixels, both ways
    bool exact;
};

void PrintTo(const ExactCase& c, std::ostream* out) {
    *out << c.name;
}

// Corner positions stay and each corner takes the coordinates of the next one round: bl gets br's,
// br gets tr's, tr gets tl's, tl gets bl's. Reading from q while writing to r matters, because tl
// needs bl's old values after r.bl has been overwritten.
Quad rotated90(Quad q) {
    // The same corners, the picture turned a quarter: texture coordinates move round by one.
    Quad r = q;
    r.bl.u = q.br.u, r.bl.v = q.br.v;
    r.br.u = q.tr.u, r.br.v = q.tr.v;
    r.tr.u = q.tl.u, r.tr.v = q.tl.v;
    r.tl.u = q.bl.u, r.tl.v = q.bl.v;
    return r;
}

const Color4B kWhite{255, 255, 255, 255};

// A row is exact when the quad covers as many pixels as texels and both start on whole positions.
// DesignTwiceTheWindow: 128x64 points at 0.5 are 64x32 pixels starting at 10,20, so it passes.
// SheetFrameOnHalfTexels still shows 16 texels on 16 pixels, but starts at texel 16.5, so every
// sample would fall between two texels. Mirrored and turned quads count as not exact even at
// matching sizes, and a scale of 0 must give false as well.
std::vector<ExactCase> exactCases() {
    return {
        {"FullWindowAtScaleOne", quadFor(Rect(0, 0, 768, 1024), kWhite), 768, 1024, 1, true},
        {"WholePixelOffset", quadFor(Rect(10, 20, 64, 32), kWhite), 64, 32, 1, true},
        {"HalfPixelOffset", quadFor(Rect(10.5f, 20, 64, 32), kWhite), 64, 32, 1, false},
        {"ScaledUp", quadFor(Rect(0, 0, 128, 64), kWhite), 64, 32, 1, false},
        {"ScaledDown", quadFor(Rect(0, 0, 32, 16), kWhite), 64, 32, 1, false},
        {"DesignTwiceTheWindow", quadFor(Rect(20, 40, 128, 64), kWhite), 64, 32, 0.5f, true},
        {"SheetFrameOnWholeTexels",
         quadFor(Rect(0, 0, 16, 8), kWhite, 16.0f / 64, 8.0f / 32, 32.0f / 64, 16.0f / 32), 64, 32,
         1, true},
        {"SheetFrameOnHalfTexels",
         quadFor(Rect(0, 0, 16, 8), kWhite, 16.5f / 64, 8.0f / 32, 32.5f / 64, 16.0f / 32), 64, 32,
         1, false},
        {"Mirrored", quadFor(Rect(0, 0, 64, 32), kWhite, 1, 0, 0, 1), 64, 32, 1, false},
        {"RotatedFrame", rotated90(quadFor(Rect(0, 0, 32, 32), kWhite)), 32, 32, 1, false},
        {"RotatedNode", quadFor(nodeTransform({50, 50}, 90, 1, 1, {16, 16}), Size(32, 32), kWhite),
         32, 32, 1, false},
        {"NoTarget", quadFor(Rect(0, 0, 64, 32), kWhite), 64, 32, 0, false},
    };
}

class PixelExactQuads : public ::testing::TestWithParam<ExactCase> {};

TEST_P(PixelExactQuads, AreTheOnesShowingTexelsOneToOne) {
    const ExactCase& c = GetParam();
    EXPECT_EQ(isPixelExact(c.quad, c.textureW, c.textureH, c.toPixels, c.toPixels), c.exact);
}

INSTANTIATE_TEST_SUITE_P(Cases, PixelExactQuads, ::testing::ValuesIn(exactCases()),
                         [](const auto& param) { return param.param.name; });

TEST_F(RenderTest, StretchedTextureStaysSmoothAfterBeingDrawnOneToOne) {
    openContext(32, 4);
    // A skip or fatal failure inside openContext leaves just that helper, so the test has to stop
    // itself before it uses renderer_.
    if (IsSkipped() || HasFatalFailure()) return;
    // Black and white texels: one to one they stay sharp, stretched they must blend.
    RefPtr<Texture2D> pair = makeTexture(2, 1, [](int x, int) {
        return x ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 0, 255};
    });
    AutoreleasePool::getInstance().drain();
    const Quad exact = quadFor(Rect(0, 0, 2, 1), {255, 255, 255, 255});
    const Quad stretched = quadFor(Rect(0, 0, 32, 4), {255, 255, 255, 255});
    // The order is the point: the exact quad goes first, so nearest sampling left set on the
    // shared texture would show in the second frame. The picture is read after the loop and holds
    // the stretched quad.
    for (const Quad* q : {&exact, &stretched}) {
        renderer_->beginFrame(Size(32, 4), {1, 0, 0, 1});
        renderer_->drawQuads(pair, BlendFunc::alphaPremultiplied(), q, 1);
        renderer_->endFrame();
    }
    const Picture picture = frame();
    // The centre of pixel 0 lies before the centre of the first texel, so pure black also needs
    // the texture clamped at its edge; wrapping round would mix in white.
    EXPECT_PIXEL(picture, 0, 2, (Color4B{0, 0, 0, 255}), 2);
    EXPECT_PIXEL(picture, 31, 2, (Color4B{255, 255, 255, 255}), 2);
    // Half way across, the two texels mix evenly.
    EXPECT_PIXEL(picture, 15, 2, (Color4B{120, 120, 120, 255}), 12);
    // Each texel covers 16 pixels. The centre of pixel 16 is at 16.5 / 16 = 1.03 texels, 0.53 of
    // the way from the first texel's centre to the second's, and 0.53 * 255 is about 135; pixel 15
    // gives 0.47 and about 120. Nearest sampling would give 0 and 255 here.
    EXPECT_PIXEL(picture, 16, 2, (Color4B{135, 135, 135, 255}), 12);
}

TEST_F(RenderTest, OneToOneTextureMatchesItsTexelsExactly) {
    openContext(8, 8);
    if (IsSkipped() || HasFatalFailure()) return;
    // Channels vary differently along x and y, so a flipped or shifted picture would not match.
    // Red wraps: x = 7, y = 7 gives 336, stored as 80. Alpha is 255, so blending leaves nothing of
    // the clear colour.
    RefPtr<Texture2D> noise = makeTexture(8, 8, [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x * 37 + y * 11),
                       static_cast<std::uint8_t>(y * 29), static_cast<std::uint8_t>(x * y * 3),
                       255};
    });
    AutoreleasePool::getInstance().drain();
    const Quad q = quadFor(Rect(0, 0, 8, 8), {255, 255, 255, 255});
    renderer_->beginFrame(Size(8, 8), {0, 0, 0, 1});
    renderer_->drawQuads(noise, BlendFunc::alphaPremultiplied(), &q, 1);
    renderer_->endFrame();
    // No tolerance: with one texel to a pixel, each byte must come through unchanged.
    EXPECT_EQ(frame().rgba, noise->rgba());
}

}  // namespace
}  // namespace engine::rendertest
