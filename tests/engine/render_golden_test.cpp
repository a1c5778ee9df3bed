// Small scenes of real nodes drawn through the GLES2 renderer and compared with golden PNGs,
// plus a few pixels worked out by hand so that a wrong golden cannot hide a wrong picture.

#include <functional>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"

namespace engine::rendertest {
namespace {

// The window is half the design size each way, so every frame also checks the exact fit.
constexpr int kWindowW = 60, kWindowH = 80;
const Size kDesign(120, 160);
const Color4F kGrey{0.2f, 0.2f, 0.2f, 1};  // clears to (51, 51, 51)
const Color4B kBackground{51, 51, 51, 255};

struct Probe {
    Vec2 point;  // design point, y up
    Color4B want;
};

struct Scene {
    std::string name;
    Color4F clear;
    std::function<void(Node& root)> build;
    std::vector<Probe> probes;
};

void PrintTo(const Scene& scene, std::ostream* out) {
    *out << scene.name;
}

const Color4B kWhite{255, 255, 255, 255};
const Color4B kRed{255, 0, 0, 255};
const Color4B kGreen{0, 255, 0, 255};
const Color4B kBlue{0, 0, 255, 255};

Texture2D* solid(Color4B c) {
    return makeTexture(4, 4, [=](int, int) { return c; });
}

Texture2D* halves(Color4B left, Color4B right) {
    return makeTexture(8, 8, [=](int x, int) { return x < 4 ? left : right; });
}

// A sprite of the texture, its texels `scale` points big, centred at (x, y).
Sprite* addSprite(Node& parent, Texture2D* texture, float x, float y, float scale, int z = 0) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(x, y);
    sprite->setScale(scale);
    parent.addChild(sprite, z);
    return sprite;
}

// The picture of a frame 8 × 4 wide: the top row's left half blue, the rest of the top red,
// the bottom green. (x, y) counted from the top-left.
Color4B uprightFrame(int x, int y) {
    if (y < 2) return x < 4 ? kBlue : kRed;
    return kGreen;
}

std::vector<Scene> scenes() {
    return {
        {"tint",
         kGrey,
         [](Node& root) {
             // White and grey tinted orange: each texel times the tint.
             addSprite(root, halves(kWhite, {128, 128, 128, 255}), 60, 80, 10)
                 ->setColor({255, 128, 0});
         },
         {{{40, 80}, {255, 128, 0, 255}}, {{80, 80}, {128, 64, 0, 255}}, {{10, 80}, kBackground}}},
        {"opacity",
         kGrey,
         [](Node& root) {
             addSprite(root, solid(kRed), 45, 45, 70.0f / 4);
             addSprite(root, solid(kBlue), 75, 75, 70.0f / 4)->setOpacity(128);
         },
         {{{20, 20}, kRed}, {{60, 60}, {127, 0, 128, 255}}, {{96, 96}, {25, 25, 153, 255}}}},
        {"rotation",
         kGrey,
         [](Node& root) {
             // Red over green, 40 × 20, turned 90° clockwise: the red top ends up on the right,
             // about the centre for the first, about the bottom-left corner for the second.
             auto redOverGreen = [] {
                 return makeTexture(4, 2, [](int, int y) { return y == 0 ? kRed : kGreen; });
             };
             addSprite(root, redOverGreen(), 80, 110, 10)->setRotation(90);
             Sprite* corner = addSprite(root, redOverGreen(), 20, 40, 10);
             corner->setAnchorPoint({0, 0});
             corner->setRotation(90);
         },
         {{{86, 110}, kRed},
          {{74, 110}, kGreen},
          {{80, 134}, kBackground},
          {{86, 94}, kRed},
          {{36, 20}, kRed},
          {{24, 20}, kGreen},
          {{30, 44}, kBackground},
          {{16, 20}, kBackground}}},
        {"z_order",
         kGrey,
         [](Node& root) {
             // Equal z draws in order of creation; a lower z added last still goes under.
             addSprite(root, solid(kRed), 40, 60, 10);
             addSprite(root, solid(kGreen), 60, 80, 10);
             addSprite(root, solid(kBlue), 80, 100, 10);
             addSprite(root, solid({255, 255, 0, 255}), 60, 80, 20, -1);
             // Two sprites of one sheet with a colour layer between them: the later sprite
             // stays above the layer even though it shares the first one's texture.
             Texture2D* sheet = halves({255, 0, 255, 255}, {0, 255, 255, 255});
             Sprite* left = addSprite(root, sheet, 20, 140, 3);
             left->setTextureRect(Rect(0, 0, 4, 8));
             root.addChild(LayerColor::create(kWhite, 20, 20));
             root.getChildren().back()->setPosition(20, 125);
             Sprite* right = addSprite(root, sheet, 40, 140, 3);
             right->setTextureRect(Rect(4, 0, 4, 8));
         },
         {{{45, 65}, kGreen},
          {{65, 85}, kBlue},
          {{35, 55}, kRed},
          {{25, 110}, {255, 255, 0, 255}},
          {{95, 45}, {255, 255, 0, 255}},
          {{17, 135}, {255, 0, 255, 255}},
          {{24, 135}, kWhite},
          {{40, 140}, {0, 255, 255, 255}}}},
        {"blend_zero_one_minus_src_alpha",
         kGrey,
         [](Node& root) {
             // Source zero, destination one-minus-source-alpha: the picture only takes away,
             // fully where it is opaque and half where it is half transparent.
             root.addChild(LayerColor::create(kRed, 120, 160));
             addSprite(root, halves(kWhite, premultiplied(255, 255, 255, 128)), 60, 80, 10)
                 ->setBlendFunc({blend::kZero, blend::kOneMinusSrcAlpha});
         },
         {{{30, 80}, {0, 0, 0, 255}}, {{90, 80}, {127, 0, 0, 255}}, {{10, 10}, kRed}}},
        {"color_layer",
         kGrey,
         [](Node& root) {
             root.addChild(LayerColor::create({30, 144, 255, 255}, 120, 160));
             LayerColor* veil = LayerColor::create({255, 255, 255, 255}, 100, 60);
             veil->setPosition(10, 10);
             veil->setOpacity(128);
             root.addChild(veil);
         },
         {{{60, 120}, {30, 144, 255, 255}},
          {{60, 40}, {143, 199, 255, 255}},
          {{5, 40}, {30, 144, 255, 255}}}},
        {"sprite_frame_rotated",
         kGrey,
         [](Node& root) {
             // The frame lies in its sheet turned 90° clockwise, at (4, 4), covering 4 × 8
             // texels there; the sprite must show it upright.
             Texture2D* sheet = makeTexture(16, 16, [](int x, int y) {
                 const int fx = x - 4, fy = y - 4;
                 if (fx < 0 || fx >= 4 || fy < 0 || fy >= 8) return Color4B{0, 0, 0, 0};
                 return uprightFrame(fy, 3 - fx);
             });
             SpriteFrame* frame =
                 SpriteFrame::create(sheet, Rect(4, 4, 8, 4), true, Vec2(0, 0), Size(8, 4));
             Sprite* sprite = Sprite::createWithSpriteFrame(frame);
             sprite->setPosition(60, 80);
             sprite->setScale(10);
             root.addChild(sprite);
         },
         {{{35, 92}, kBlue},
          {{85, 92}, kRed},
          {{60, 68}, kGreen},
          {{60, 104}, kBackground},
          {{14, 80}, kBackground}}},
        {"label",
         kGrey,
         [](Node& root) {
             Label* label = Label::create("Hi", "Arial", 48);
             label->setColor({255, 255, 0});
             label->setPosition(60, 80);
             root.addChild(label);
         },
         {{{10, 10}, kBackground}, {{110, 150}, kBackground}}},
    };
}

class RenderGolden : public RenderTest, public ::testing::WithParamInterface<Scene> {};

TEST_P(RenderGolden, SceneMatchesGoldenAndHandWorkedPixels) {
    openContext(kWindowW, kWindowH);
    if (IsSkipped() || HasFatalFailure()) return;
    const Scene& scene = GetParam();
    RefPtr<Node> root = Node::create();
    scene.build(*root);
    renderer_->beginFrame(kDesign, scene.clear);
    root->visit(*renderer_, AffineTransform::identity());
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

TEST_F(RenderTest, LabelInksOnlyInsideItsBoxInItsColour) {
    openContext(kWindowW, kWindowH);
    if (IsSkipped() || HasFatalFailure()) return;
    RefPtr<Label> label = Label::create("Hi", "Arial", 48);
    ASSERT_TRUE(label);
    label->setColor({255, 255, 0});
    label->setPosition(60, 80);
    renderer_->beginFrame(kDesign, {0, 0, 0, 1});
    label->visit(*renderer_, AffineTransform::identity());
    renderer_->endFrame();
    const Picture picture = frame();
    const Size size = label->getContentSize();
    ASSERT_GT(size.width, 0);
    int inked = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Color4B c = picture.at(x, y);
            if (c.r == 0 && c.g == 0 && c.b == 0) continue;
            // Window pixel centre back to design points.
            const float px = x * 2 + 1, py = kDesign.height - (y * 2 + 1);
            EXPECT_LE(std::abs(px - 60), size.width / 2 + 2) << "ink outside the box at " << x;
            EXPECT_LE(std::abs(py - 80), size.height / 2 + 2) << "ink outside the box at " << y;
            EXPECT_EQ(c.b, 0) << "text is tinted yellow";
            EXPECT_NEAR(c.r, c.g, 2);
            if (c.r > 200) ++inked;
        }
    }
    EXPECT_GT(inked, 20) << "the strokes of \"Hi\" show";
}

}  // namespace
}  // namespace engine::rendertest
