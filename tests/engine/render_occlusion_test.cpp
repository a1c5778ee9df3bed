// Whatever lies under an opaque picture filling the window cannot show, so it is not drawn;
// anything that lets it show through (a faded, partly clear or smaller cover) draws it all.

#include "RenderTestSupport.h"

namespace engine::rendertest {
namespace {

const BlendFunc kPremul = BlendFunc::alphaPremultiplied();

struct Cover {
    const char* name;
    Rect rect;
    std::uint8_t alpha;  // of the cover's vertex colour
    bool clearTexel;     // one texel of the cover's picture is half clear
    bool hidesBelow;
};

const Cover kCovers[] = {
    {"FillsTheWindow", {0, 0, 64, 48}, 255, false, true},
    {"ReachesBeyondIt", {-10, -5, 90, 60}, 255, false, true},
    {"Faded", {0, 0, 64, 48}, 200, false, false},
    {"PartlyClearPicture", {0, 0, 64, 48}, 255, true, false},
    {"SmallerThanTheWindow", {1, 0, 63, 48}, 255, false, false},
};

void PrintTo(const Cover& c, std::ostream* out) {
    *out << c.name;
}

class RenderOcclusion : public RenderTest, public ::testing::WithParamInterface<Cover> {};

TEST_P(RenderOcclusion, WhatAnOpaqueFullWindowPictureHidesIsNotDrawn) {
    openContext(64, 48);
    if (IsSkipped() || HasFatalFailure()) return;
    const Cover& c = GetParam();
    RefPtr<Texture2D> under = makeTexture(8, 8, [](int x, int y) {
        return premultiplied(255, 0, 0, static_cast<std::uint8_t>(60 + 20 * ((x + y) % 8)));
    });
    RefPtr<Texture2D> cover = makeTexture(16, 12, [&](int x, int y) {
        if (c.clearTexel && x == 5 && y == 5) return premultiplied(0, 0, 255, 128);
        return Color4B{static_cast<std::uint8_t>(x * 15), static_cast<std::uint8_t>(y * 20), 90,
                       255};
    });
    AutoreleasePool::shared().drain();
    const Color4B tint = premultiplied(255, 255, 255, c.alpha);

    auto draw = [&](bool withBelow) {
        renderer_->beginFrame(Size(64, 48), {0, 0.5f, 0, 1});
        if (withBelow) {
            const Quad flat = quadFor(Rect(0, 4, 30, 20), {0, 0, 200, 255});
            renderer_->drawQuads(nullptr, kPremul, &flat, 1);
            const Quad soft = quadFor(Rect(10, 6, 50, 40), {255, 255, 255, 255});
            renderer_->drawQuads(under, kPremul, &soft, 1);
        }
        const Quad top = quadFor(c.rect, tint);
        renderer_->drawQuads(cover, kPremul, &top, 1);
        renderer_->endFrame();
        return std::make_pair(frame(), renderer_->lastFrameStats());
    };
    const auto [alone, aloneStats] = draw(false);
    const auto [stacked, stackedStats] = draw(true);
    if (c.hidesBelow) {
        EXPECT_EQ(stacked.rgba, alone.rgba);
        EXPECT_EQ(stackedStats.pixelsDrawn, aloneStats.pixelsDrawn) << "nothing below was drawn";
        EXPECT_EQ(stackedStats.drawCalls, aloneStats.drawCalls);
    } else {
        EXPECT_NE(stacked.rgba, alone.rgba) << "what is below shows through";
        EXPECT_GT(stackedStats.pixelsDrawn, aloneStats.pixelsDrawn);
        EXPECT_EQ(stackedStats.drawCalls, aloneStats.drawCalls + 2);
    }
    // Quads count as handed over, drawn or not.
    EXPECT_EQ(stackedStats.quads, aloneStats.quads + 2);
}

INSTANTIATE_TEST_SUITE_P(Covers, RenderOcclusion, ::testing::ValuesIn(kCovers),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine::rendertest
