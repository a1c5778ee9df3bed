// Whatever lies under an opaque rectangle drawn later in the frame cannot show, so it is not
// drawn: dropped when it lies wholly under it, cut around it where pieces show the same pixels,
// else drawn whole within the parts that show; anything that lets it show through (a faded or
// partly clear cover) draws it all.

#include "RenderTestSupport.h"

namespace engine::rendertest {
namespace {

const BlendFunc kPremul = BlendFunc::alphaPremultiplied();
// Opaque texels simply replace what is below under this blend too, but nothing is hidden for
// it: the picture to compare with.
const BlendFunc kReplace{blend::kOne, blend::kZero};

struct Cover {
    const char* name;
    Rect rect;
    std::uint8_t alpha;        // of the cover's vertex colour
    bool clearTexel;           // one texel of the cover's picture is half clear
    std::uint64_t belowShown;  // pixels of the two quads below still drawn
    std::size_t belowCalls;    // their draw calls
    bool opaqueBelow = false;  // the stretched picture below is opaque throughout
};

// Below: flat colour over (0, 4, 30, 20), 600 pixels; a stretched picture, sampled bilinear,
// over (10, 6, 50, 40), 2000 pixels.
const Cover kCovers[] = {
    {"FillsTheWindow", {0, 0, 64, 48}, 255, false, 0, 0},
    {"ReachesBeyondIt", {-10, -5, 90, 60}, 255, false, 0, 0},
    // The flat colour keeps its first column, cut off the rest; the picture is hidden whole.
    {"AllButTheFirstColumn", {1, 0, 63, 48}, 255, false, 20, 1},
    // The flat colour is hidden whole; the stretched picture, only in part, is drawn whole
    // (pieces of it could sample differently)...
    {"TheLeftHalf", {0, 0, 32, 48}, 255, false, 2000, 1},
    // ... or, opaque, drawn unblended within the part that shows, 28 × 40.
    {"TheLeftHalfOverAnOpaquePicture", {0, 0, 32, 48}, 255, false, 28 * 40, 1, true},
    // Half a pixel in from the edges: the pixels along them are not sure to be painted over,
    // so a row of the flat colour stays either side.
    {"OffThePixelGrid", {-0.5f, 4.5f, 65, 19}, 255, false, 2 * 30 + 2000, 2},
    {"Faded", {0, 0, 64, 48}, 200, false, 2600, 2},
    {"PartlyClearPicture", {0, 0, 64, 48}, 255, true, 2600, 2},
};

void PrintTo(const Cover& c, std::ostream* out) {
    *out << c.name;
}

class RenderOcclusion : public RenderTest, public ::testing::WithParamInterface<Cover> {};

TEST_P(RenderOcclusion, WhatALaterOpaqueRectangleHidesIsNotDrawn) {
    openContext(64, 48);
    if (IsSkipped() || HasFatalFailure()) return;
    const Cover& c = GetParam();
    RefPtr<Texture2D> under = makeTexture(8, 8, [&](int x, int y) {
        const auto alpha = static_cast<std::uint8_t>(60 + 20 * ((x + y) % 8));
        return c.opaqueBelow ? Color4B{alpha, 0, 0, 255} : premultiplied(255, 0, 0, alpha);
    });
    RefPtr<Texture2D> cover = makeTexture(16, 12, [&](int x, int y) {
        if (c.clearTexel && x == 5 && y == 5) return premultiplied(0, 0, 255, 128);
        return Color4B{static_cast<std::uint8_t>(x * 15), static_cast<std::uint8_t>(y * 20), 90,
                       255};
    });
    AutoreleasePool::getInstance().drain();
    const Color4B tint = premultiplied(255, 255, 255, c.alpha);

    auto draw = [&](bool withBelow, BlendFunc coverBlend) {
        renderer_->beginFrame(Size(64, 48), {0, 0.5f, 0, 1});
        if (withBelow) {
            const Quad flat = quadFor(Rect(0, 4, 30, 20), {0, 0, 200, 255});
            renderer_->drawQuads(nullptr, kPremul, &flat, 1);
            const Quad soft = quadFor(Rect(10, 6, 50, 40), {255, 255, 255, 255});
            renderer_->drawQuads(under, kPremul, &soft, 1);
        }
        const Quad top = quadFor(c.rect, tint);
        renderer_->drawQuads(cover, coverBlend, &top, 1);
        renderer_->endFrame();
        return std::make_pair(frame(), renderer_->lastFrameStats());
    };
    const auto [alone, aloneStats] = draw(false, kPremul);
    const auto [stacked, stackedStats] = draw(true, kPremul);
    EXPECT_EQ(stackedStats.pixelsDrawn, aloneStats.pixelsDrawn + c.belowShown);
    EXPECT_EQ(stackedStats.drawCalls, aloneStats.drawCalls + c.belowCalls);
    // Quads count as handed over, drawn or not.
    EXPECT_EQ(stackedStats.quads, aloneStats.quads + 2);
    if (c.alpha == 255 && !c.clearTexel) {
        // Drawn whole, nothing left out, the picture is the same.
        const auto [replaced, replacedStats] = draw(true, kReplace);
        // (An opaque picture below hides part of the flat colour itself.)
        if (!c.opaqueBelow) {
            EXPECT_EQ(replacedStats.pixelsDrawn, aloneStats.pixelsDrawn + 2600);
        }
        EXPECT_EQ(stacked.rgba, replaced.rgba);
    }
    if (c.belowShown == 0) {
        EXPECT_EQ(stacked.rgba, alone.rgba);
    } else {
        EXPECT_NE(stacked.rgba, alone.rgba) << "what is below shows";
    }
}

INSTANTIATE_TEST_SUITE_P(Covers, RenderOcclusion, ::testing::ValuesIn(kCovers),
                         [](const auto& param) { return std::string(param.param.name); });

// Panels in a grid of `columns` × `rows`, each `side` points square, `pitch` apart from (8, 8).
Occlusion panels(int columns, int rows, float side, float pitch) {
    Occlusion occlusion(1, 1);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            occlusion.add(quadFor(Rect(8 + x * pitch, 8 + y * pitch, side, side), {0, 0, 0, 255}));
    return occlusion;
}

TEST(Occlusion, AWindowUnderTwoDozenPanelsIsCutAroundThemAll) {
    const Occlusion occlusion = panels(6, 4, 20, 40);
    ASSERT_EQ(occlusion.size(), 24u);
    const Rect window(0, 0, 240, 160);
    std::vector<Occlusion::Box> parts;
    ASSERT_TRUE(occlusion.uncovered(window, parts));
    EXPECT_LE(parts.size(), Occlusion::kMaxPieces);
    float area = 0;
    for (const Occlusion::Box& p : parts) {
        EXPECT_LT(p.x0, p.x1);
        EXPECT_LT(p.y0, p.y1);
        area += (p.x1 - p.x0) * (p.y1 - p.y0);
        // None of a part lies under a panel.
        EXPECT_FALSE(occlusion.hides(Rect(p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0)));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                const float px = 8.0f + x * 40, py = 8.0f + y * 40;
                EXPECT_TRUE(p.x1 <= px || px + 20 <= p.x0 || p.y1 <= py || py + 20 <= p.y0);
            }
    }
    // The parts are apart and cover all the window the panels leave.
    EXPECT_EQ(area, 240 * 160 - 24 * 20 * 20);
}

// The parts left of the window lie apart, inside it and off `clear` (a rectangle they must keep
// out of); every pixel of the window lies in one of them or under a panel added.
void expectPartsCoverTheRest(const Occlusion& occlusion, const Rect& window,
                             const std::vector<Occlusion::Box>& parts, const Rect& clear) {
    EXPECT_LE(parts.size(), Occlusion::kMaxPieces);
    for (int y = 0; y < static_cast<int>(window.size.height); ++y)
        for (int x = 0; x < static_cast<int>(window.size.width); ++x) {
            const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
            const auto in = std::count_if(parts.begin(), parts.end(), [&](const auto& p) {
                return p.x0 <= cx && cx < p.x1 && p.y0 <= cy && cy < p.y1;
            });
            ASSERT_LE(in, 1) << "(" << x << ", " << y << ") in two parts";
            const bool hidden = occlusion.hides(Rect(cx - 0.25f, cy - 0.25f, 0.5f, 0.5f));
            ASSERT_TRUE(in == 1 || hidden) << "(" << x << ", " << y << ") left out";
            ASSERT_FALSE(in == 1 && clear.containsPoint({cx, cy}))
                << "(" << x << ", " << y << ") drawn under the panel that hides most";
        }
}

TEST(Occlusion, PastThePieceBudgetTheSmallestPanelsAreLeftToPaintOver) {
    // Cutting a window around hundreds of small panels would make more pieces than drawing
    // what they hide costs; the pieces stay within the budget and the panels paint over the
    // rest.
    const Occlusion occlusion = panels(20, 20, 16, 20);
    std::vector<Occlusion::Box> parts;
    const Rect window(0, 0, 420, 420);
    ASSERT_TRUE(occlusion.uncovered(window, parts));
    expectPartsCoverTheRest(occlusion, window, parts, Rect(8, 8, 16, 16));
    std::vector<Quad> pieces;
    ASSERT_TRUE(occlusion.cut(quadFor(window, {9, 9, 9, 255}), pieces));
    EXPECT_EQ(pieces.size(), parts.size());
}

TEST(Occlusion, ABigPanelAmongManySmallOnesIsCutAroundFirst) {
    // A character over the room's back wall, with two hundred small things drawn over both: the
    // wall is still left out under the character, however many small things there are.
    Occlusion occlusion = panels(20, 10, 16, 20);
    const Rect character(100, 230, 200, 180);
    occlusion.add(quadFor(character, {0, 0, 0, 255}));
    std::vector<Occlusion::Box> parts;
    const Rect window(0, 0, 420, 420);
    ASSERT_TRUE(occlusion.uncovered(window, parts));
    expectPartsCoverTheRest(occlusion, window, parts, character);
}

}  // namespace
}  // namespace engine::rendertest
