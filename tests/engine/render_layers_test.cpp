// Layers laid exactly over one another are composited in one pass; the picture must be the
// one that drawing them one by one gives (worked out here on the CPU, blend by blend).

#include <cmath>
#include <string>
#include <vector>

#include "RenderTestSupport.h"

namespace engine::rendertest {
namespace {

constexpr int kSize = 16;

struct Layer {
    int pattern;   // which picture (see texel())
    Color4B tint;  // premultiplied vertex colour: tint and opacity
};

struct LayersCase {
    std::string name;
    std::vector<Layer> layers;
    float designScale;      // design points per window pixel; 1 shows texels one to one
    std::size_t drawCalls;  // the background, then the layers
};

void PrintTo(const LayersCase& c, std::ostream* out) {
    *out << c.name;
}

// Premultiplied pictures: 0 a gradient of alpha, 1 stripes, 2 a soft spot, 3 opaque checks,
// 4 and 5 flat half-transparent colours.
Color4B texel(int pattern, int x, int y) {
    switch (pattern) {
        case 0:
            return premultiplied(255, 60, 0, static_cast<std::uint8_t>(x * 16 + 8));
        case 1:
            return x % 4 < 2 ? premultiplied(0, 200, 255, 160) : Color4B{0, 0, 0, 0};
        case 2: {
            const float d = std::hypot(x - 7.5f, y - 7.5f) / 8;
            return premultiplied(255, 255, 120,
                                 static_cast<std::uint8_t>(255 * std::fmax(0, 1 - d)));
        }
        case 3:
            return (x + y) % 2 ? Color4B{200, 0, 200, 255} : Color4B{0, 90, 0, 255};
        default:
            return premultiplied(90, 20, 220, 100);
    }
}

std::uint8_t mul(int a, int b) {
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

// One blend of premultiplied src over dst, as the framebuffer does it.
Color4B over(Color4B src, Color4B dst) {
    const int keep = 255 - src.a;
    return {static_cast<std::uint8_t>(src.r + mul(dst.r, keep)),
            static_cast<std::uint8_t>(src.g + mul(dst.g, keep)),
            static_cast<std::uint8_t>(src.b + mul(dst.b, keep)),
            static_cast<std::uint8_t>(src.a + mul(dst.a, keep))};
}

class RenderLayers : public RenderTest, public ::testing::WithParamInterface<LayersCase> {};

TEST_P(RenderLayers, LookLikeTheLayersDrawnOneByOne) {
    openContext(kSize, kSize);
    if (IsSkipped() || HasFatalFailure()) return;
    const LayersCase& c = GetParam();
    const float design = kSize * c.designScale;
    std::vector<RefPtr<Texture2D>> textures;
    for (int p = 0; p < 6; ++p)
        textures.emplace_back(
            makeTexture(kSize, kSize, [p](int x, int y) { return texel(p, x, y); }));

    const Color4B background{40, 80, 120, 255};
    renderer_->beginFrame(Size(design, design), {0, 0, 0, 1});
    const Quad ground = quadFor(Rect(0, 0, design, design), background);
    renderer_->drawQuads(nullptr, BlendFunc::alphaPremultiplied(), &ground, 1);
    for (const Layer& layer : c.layers) {
        const Quad q = quadFor(Rect(0, 0, design, design), layer.tint);
        renderer_->drawQuads(textures[static_cast<std::size_t>(layer.pattern)],
                             BlendFunc::alphaPremultiplied(), &q, 1);
    }
    renderer_->endFrame();
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, c.drawCalls);
    EXPECT_EQ(renderer_->lastFrameStats().quads, c.layers.size() + 1);

    const Picture picture = frame();
    // (The scaled case shows only flat pictures, which no sampling can blur.)
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            Color4B want = background;
            for (const Layer& layer : c.layers) {
                const Color4B t = texel(layer.pattern, x, y);
                want = over({mul(t.r, layer.tint.r), mul(t.g, layer.tint.g), mul(t.b, layer.tint.b),
                             mul(t.a, layer.tint.a)},
                            want);
            }
            want.a = 255;  // the window is opaque
            EXPECT_PIXEL(picture, x, y, want, 3) << " in " << c.name;
        }
    }
}

const Color4B kPlain{255, 255, 255, 255};

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderLayers,
    ::testing::ValuesIn(std::vector<LayersCase>{
        {"FourTransparentLayers", {{0, kPlain}, {1, kPlain}, {2, kPlain}, {4, kPlain}}, 1, 2},
        {"TintedAndFadedLayers",
         {{0, {255, 128, 0, 255}},
          {2, premultiplied(255, 255, 255, 100)},
          {1, premultiplied(0, 255, 128, 200)}},
         1,
         2},
        // The opaque layer fills the window: the ground and the layers under it are not drawn
        // at all, and the rest is one stack.
        {"OpaqueLayerInTheMiddle",
         {{0, kPlain}, {1, kPlain}, {3, kPlain}, {2, kPlain}, {4, kPlain}},
         1,
         1},
        {"FadedOpaqueLayerHidesNothing",
         {{0, kPlain}, {3, premultiplied(255, 255, 255, 128)}, {2, kPlain}},
         1,
         2},
        {"NineLayersTakeTwoPasses",
         {{0, kPlain},
          {1, kPlain},
          {2, kPlain},
          {4, kPlain},
          {0, kPlain},
          {1, kPlain},
          {2, kPlain},
          {4, kPlain},
          {1, kPlain}},
         1,
         3},
        {"ScaledFlatLayers",
         {{4, kPlain}, {5, {255, 0, 0, 255}}, {4, premultiplied(255, 255, 255, 60)}},
         1.5f,
         2},
    }),
    [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace engine::rendertest
