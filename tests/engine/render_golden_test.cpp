// Small scenes drawn through the renderer and compared with golden PNGs, plus a few pixels
// worked out by hand so that a wrong golden cannot hide a wrong renderer.

#include <functional>
#include <string>
#include <vector>

#include "RenderTestSupport.h"

namespace engine::rendertest {
namespace {

// The window is half the design size each way, so every frame also checks the exact fit.
constexpr int kWindowW = 60, kWindowH = 80;
const Size kDesign(120, 160);
const Color4F kGrey{0.2f, 0.2f, 0.2f, 1};  // clears to (51, 51, 51)

struct Probe {
    Vec2 point;  // design point, y up
    Color4B want;
};

struct Scene {
    std::string name;
    Color4F clear;
    std::function<void(Renderer&)> draw;
    std::vector<Probe> probes;
};

void submit(Renderer& r, const Texture2D* texture, const Quad& quad,
            BlendFunc blend = BlendFunc::alphaPremultiplied()) {
    r.drawQuads(texture, blend, &quad, 1);
}

Texture2D* halves(Color4B left, Color4B right, int w = 8, int h = 8) {
    return makeTexture(w, h, [=](int x, int) { return x < w / 2 ? left : right; });
}

const Color4B kWhite{255, 255, 255, 255};
const Color4B kRed{255, 0, 0, 255};
const Color4B kGreen{0, 255, 0, 255};

std::vector<Scene> scenes() {
    return {
        {"tint",
         kGrey,
         [](Renderer& r) {
             // A sprite of white and grey tinted orange: each texel times the tint.
             submit(r, halves(kWhite, {128, 128, 128, 255}),
                    quadFor(Rect(20, 40, 80, 80), {255, 128, 0, 255}));
         },
         {{{40, 80}, {255, 128, 0, 255}},
          {{80, 80}, {128, 64, 0, 255}},
          {{10, 80}, {51, 51, 51, 255}}}},
        {"opacity",
         kGrey,
         [](Renderer& r) {
             Texture2D* white = halves(kWhite, kWhite);
             submit(r, white, quadFor(Rect(10, 10, 70, 70), kRed));
             // Opacity 128 scales the whole premultiplied colour.
             submit(r, white, quadFor(Rect(40, 40, 70, 70), premultiplied(0, 0, 255, 128)));
         },
         {{{20, 20}, {255, 0, 0, 255}},
          {{60, 60}, {127, 0, 128, 255}},
          {{96, 96}, {25, 25, 153, 255}}}},
        {"rotation",
         kGrey,
         [](Renderer& r) {
             // Red over green, 40 × 20, turned 90° clockwise about its centre at (60, 80): the
             // red top ends up on the right.
             Texture2D* texture =
                 makeTexture(4, 2, [](int, int y) { return y == 0 ? kRed : kGreen; });
             submit(r, texture,
                    quadFor(nodeTransform({60, 80}, 90, 1, 1, {20, 10}), Size(40, 20), kWhite));
         },
         {{{66, 80}, {255, 0, 0, 255}},
          {{54, 80}, {0, 255, 0, 255}},
          {{66, 96}, {255, 0, 0, 255}},
          {{60, 104}, {51, 51, 51, 255}},
          {{44, 80}, {51, 51, 51, 255}}}},
        {"draw_order",
         kGrey,
         [](Renderer& r) {
             // Two sprites from one sheet with a colour layer between them: the later sprite
             // must stay above the layer even though it shares the first one's texture.
             Texture2D* sheet = halves({255, 255, 0, 255}, {255, 0, 255, 255});
             submit(r, sheet, quadFor(Rect(10, 10, 60, 60), kWhite, 0, 0, 0.5f, 1));
             submit(r, nullptr, quadFor(Rect(40, 40, 60, 60), {0, 255, 255, 255}));
             const Quad pair[2] = {quadFor(Rect(70, 70, 40, 40), kWhite, 0.5f, 0, 1, 1),
                                   quadFor(Rect(90, 90, 20, 60), kWhite, 0, 0, 0.5f, 1)};
             r.drawQuads(sheet, BlendFunc::alphaPremultiplied(), pair, 2);
         },
         {{{20, 20}, {255, 255, 0, 255}},
          {{55, 55}, {0, 255, 255, 255}},
          {{80, 80}, {255, 0, 255, 255}},
          {{100, 100}, {255, 255, 0, 255}},
          {{100, 140}, {255, 255, 0, 255}}}},
        {"blend_zero_one_minus_src_alpha",
         {1, 0, 0, 1},
         [](Renderer& r) {
             // Source zero, destination one-minus-source-alpha: the picture only takes away,
             // fully where it is opaque and half where it is half transparent.
             Texture2D* mask = halves(kWhite, premultiplied(255, 255, 255, 128));
             submit(r, mask, quadFor(Rect(20, 40, 80, 80), kWhite),
                    {blend::kZero, blend::kOneMinusSrcAlpha});
         },
         {{{30, 80}, {0, 0, 0, 255}}, {{90, 80}, {127, 0, 0, 255}}, {{10, 10}, {255, 0, 0, 255}}}},
        {"color_layer",
         kGrey,
         [](Renderer& r) {
             submit(r, nullptr, quadFor(Rect(0, 0, 120, 160), {30, 144, 255, 255}));
             submit(r, nullptr, quadFor(Rect(0, 0, 120, 80), premultiplied(255, 255, 255, 128)));
         },
         {{{60, 120}, {30, 144, 255, 255}}, {{60, 40}, {143, 199, 255, 255}}}},
    };
}

void PrintTo(const Scene& scene, std::ostream* out) {
    *out << scene.name;
}

class RenderGolden : public RenderTest, public ::testing::WithParamInterface<Scene> {};

TEST_P(RenderGolden, SceneMatchesGoldenAndHandWorkedPixels) {
    openContext(kWindowW, kWindowH);
    if (IsSkipped() || HasFatalFailure()) return;
    const Scene& scene = GetParam();
    renderer_->beginFrame(kDesign, scene.clear);
    scene.draw(*renderer_);
    renderer_->endFrame();
    const Picture picture = frame();
    ASSERT_EQ(picture.width, kWindowW);
    ASSERT_EQ(picture.height, kWindowH);
    for (const Probe& probe : scene.probes) {
        // Design point to window pixel: half scale, y flipped.
        const int x = static_cast<int>(probe.point.x / 2);
        const int y = static_cast<int>((kDesign.height - probe.point.y) / 2);
        EXPECT_PIXEL(picture, x, y, probe.want, 3) << " in " << scene.name;
    }
    expectMatchesGolden(picture, scene.name);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RenderGolden, ::testing::ValuesIn(scenes()),
                         [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace engine::rendertest
