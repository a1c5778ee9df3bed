// Where design points are not window pixels (a phone's or a tablet's window, letterboxed or not),
// what a later opaque rectangle hides is still left out, soft pictures and the pieces of a
// trimmed one included, in no more draw calls than the whole quads take; and every pixel that
// shows is exactly the pixel the uncut frame has there.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "ScratchDir.h"
#include "engine/assets/FileUtils.h"
#include "engine/nodes/Sprite.h"

namespace engine::rendertest {
namespace {

const BlendFunc kPremul = BlendFunc::alphaPremultiplied();
constexpr float kDesignW = 128, kDesignH = 96;

struct Window {
    const char* name;
    int width, height;
    // The picture's part of the window (pixels from the bottom-left), or none.
    int areaX = 0, areaY = 0, areaW = 0, areaH = 0;

    int pictureW() const { return areaW > 0 ? areaW : width; }
    int pictureH() const { return areaH > 0 ? areaH : height; }
    float scaleX() const { return static_cast<float>(pictureW()) / kDesignW; }
    float scaleY() const { return static_cast<float>(pictureH()) / kDesignH; }
};

const Window kWindows[] = {
    {"SmallerThanTheDesign", 120, 90},  // 0.9375, as 720 × 960 is to 768 × 1024
    {"OneAndAFraction", 180, 135},      // 1.40625, as 1080 × 1440
    {"Twice", 256, 192},                // as 1536 × 2048
    {"Letterboxed", 200, 140, 10, 3, 180, 135},
};

void PrintTo(const Window& w, std::ostream* out) {
    *out << w.name;
}

// A trimmed picture of 64 × 128: a clear margin, a soft rim four texels wide and an opaque
// middle, its colours running across it.
constexpr int kPatchW = 64, kPatchH = 128, kMargin = 4, kRim = 4;
std::vector<std::uint8_t> patchPixels() {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kPatchW) * kPatchH * 4, 0);
    for (int y = kMargin; y < kPatchH - kMargin; ++y)
        for (int x = kMargin; x < kPatchW - kMargin; ++x) {
            std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * kPatchW + x) * 4];
            const bool rim = std::min({x, y, kPatchW - 1 - x, kPatchH - 1 - y}) < kMargin + kRim;
            px[0] = static_cast<std::uint8_t>(x * 4);
            px[1] = static_cast<std::uint8_t>(255 - y * 2);
            px[2] = static_cast<std::uint8_t>((x * y) % 256);
            px[3] = rim ? 120 : 255;
        }
    return rgba;
}

// A channel value that has nothing to do with its neighbours'.
std::uint8_t noise(int x, int y, int channel) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^
                      static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(channel) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<std::uint8_t>(h);
}

class RenderScaledCutting : public RenderTest, public ::testing::WithParamInterface<Window> {
  protected:
    void SetUp() override {
        const Window& w = GetParam();
        openContext(w.width, w.height);
        if (IsSkipped() || HasFatalFailure()) return;
        if (w.areaW > 0) renderer_->setWindowArea(w.areaX, w.areaY, w.areaW, w.areaH);
        ASSERT_TRUE(Image::savePNG(files.file("patch.png"), kPatchW, kPatchH, patchPixels(), true));
        FileUtils::getInstance()->setSearchPaths({files.dir()});
        patch = Texture2D::createWithImageFile("patch.png");
        ASSERT_TRUE(patch);
        ASSERT_GT(patch->pieces().size(), 1u) << "drawn in soft and opaque pieces";
        // Texels of about a pixel each, every one unlike its neighbours: any sample taken a
        // hair apart from the whole's shows.
        wall = makeTexture(116, 86, [](int x, int y) {
            return Color4B{noise(x, y, 0), noise(x, y, 1), noise(x, y, 2), 255};
        });
        glass = makeTexture(50, 51, [](int x, int y) {
            return premultiplied(noise(x, y, 3), noise(x, y, 4), noise(x, y, 5),
                                 static_cast<std::uint8_t>(30 + noise(x, y, 6) % 200));
        });
        tile = makeTexture(41, 36, [](int x, int y) {
            return Color4B{noise(x, y, 7), noise(x, y, 8), noise(x, y, 9), 255};
        });
        AutoreleasePool::getInstance().drain();
    }
    void TearDown() override {
        patch.reset();
        wall.reset();
        glass.reset();
        tile.reset();
        FileUtils::getInstance()->setSearchPaths({});
        RenderTest::TearDown();
    }

    // What lies below a cover: how it is drawn, and the box its quads fill (in points).
    struct Under {
        const char* name;
        std::function<void()> draw;
        Rect box;
    };
    std::vector<Under> unders() {
        const Rect wallBox(4.3f, 3.7f, 115.9f, 86.4f);
        const Rect glassBox(20.6f, 10.2f, 49.7f, 50.7f);
        // The patch at 1.3 × 0.55 about (64, 48): its stored box (one clear texel round what
        // shows) from (64 - 29 × 1.3, 48 - 61 × 0.55), 58 × 122 texels.
        const Rect patchBox(64 - 29 * 1.3f, 48 - 61 * 0.55f, 58 * 1.3f, 122 * 0.55f);
        return {
            {"FlatColour",
             [this] {
                 const Quad q = quadFor(Rect(0, 0, kDesignW, kDesignH), {40, 60, 90, 255});
                 renderer_->drawQuads(nullptr, kPremul, &q, 1);
             },
             Rect(0, 0, kDesignW, kDesignH)},
            {"StretchedOpaquePicture",
             [this, wallBox] {
                 const Quad q = quadFor(wallBox, {255, 255, 255, 255});
                 renderer_->drawOpaqueQuads(wall, kPremul, &q, 1);
             },
             wallBox},
            {"FadedSoftPicture",
             [this, glassBox] {
                 const Quad q = quadFor(glassBox, premultiplied(255, 255, 255, 200));
                 renderer_->drawQuads(glass, kPremul, &q, 1);
             },
             glassBox},
            {"TrimmedPictureInPieces",
             [this] {
                 Sprite* sprite = Sprite::createWithTexture(patch);
                 sprite->setPosition(64, 48);
                 sprite->setScale(1.3f, 0.55f);
                 sprite->visit(*renderer_, AffineTransform::identity());
             },
             patchBox},
        };
    }

    // The frame of `under` with the covers over it (or the whole scene), hiding on or off.
    Picture draw(const std::vector<const Under*>& layers, bool hiding, RenderStats& stats) {
        renderer_->setHidingCovered(hiding);
        renderer_->beginFrame(Size(kDesignW, kDesignH), {0.1f, 0.3f, 0.2f, 1});
        for (const Under* u : layers) u->draw();
        // An opaque picture and a flat colour, off the pixel grid, over a soft edge and a middle.
        const Quad a = quadFor(kCoverA, {255, 255, 255, 255});
        renderer_->drawOpaqueQuads(tile, kPremul, &a, 1);
        const Quad b = quadFor(kCoverB, {230, 120, 20, 255});
        renderer_->drawQuads(nullptr, kPremul, &b, 1);
        renderer_->endFrame();
        stats = renderer_->lastFrameStats();
        return frame();
    }

    // Window pixels of a box in points, and of the pixels along its edges.
    double pixels(const Rect& r) const {
        return r.size.width * GetParam().scaleX() * r.size.height * GetParam().scaleY();
    }
    double rim(const Rect& r) const {
        return 2 * (r.size.width * GetParam().scaleX() + r.size.height * GetParam().scaleY()) + 4;
    }

    static Rect overlap(const Rect& a, const Rect& b) {
        const float x0 = std::max(a.minX(), b.minX()), x1 = std::min(a.maxX(), b.maxX());
        const float y0 = std::max(a.minY(), b.minY()), y1 = std::min(a.maxY(), b.maxY());
        return x1 > x0 && y1 > y0 ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect();
    }

    const Rect kCoverA{30.2f, 20.7f, 40.5f, 35.3f};
    const Rect kCoverB{24.1f, 62.6f, 80.2f, 20.5f};
    testing::ScratchDir files;
    RefPtr<Texture2D> patch, wall, glass, tile;
};

TEST_P(RenderScaledCutting, WhatACoverHidesIsLeftOutAndTheRestIsTheUncutPicture) {
    if (IsSkipped() || HasFatalFailure()) return;
    const std::vector<Under> layers = unders();
    for (const Under& under : layers) {
        SCOPED_TRACE(under.name);
        RenderStats cutStats, wholeStats;
        const Picture cut = draw({&under}, true, cutStats);
        const Picture whole = draw({&under}, false, wholeStats);
        ASSERT_EQ(cut.rgba.size(), whole.rgba.size());
        int wrong = 0;
        for (int y = 0; y < cut.height; ++y)
            for (int x = 0; x < cut.width; ++x)
                if (cut.at(x, y) != whole.at(x, y) && ++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is "
                                  << describe(cut.at(x, y)) << ", uncut it is "
                                  << describe(whole.at(x, y));
        EXPECT_EQ(wrong, 0) << "pixels unlike the uncut frame's";
        // All of it under the covers is left out but for a pixel along their edges.
        const Rect underA = overlap(under.box, kCoverA), underB = overlap(under.box, kCoverB);
        const double hidden = pixels(underA) + pixels(underB);
        ASSERT_GT(hidden, 1000) << "the covers lie over it";
        EXPECT_GE(static_cast<double>(wholeStats.pixelsDrawn - cutStats.pixelsDrawn),
                  hidden - rim(underA) - rim(underB));
        EXPECT_LE(cutStats.drawCalls, wholeStats.drawCalls) << "cut into pieces, not scissored";
    }
    // All of them at once, each over the ones before.
    std::vector<const Under*> all;
    for (const Under& u : layers) all.push_back(&u);
    RenderStats cutStats, wholeStats;
    const Picture cut = draw(all, true, cutStats);
    EXPECT_EQ(cut.rgba, draw(all, false, wholeStats).rgba);
    EXPECT_LT(cutStats.pixelsDrawn, wholeStats.pixelsDrawn);
    EXPECT_LE(cutStats.drawCalls, wholeStats.drawCalls);
}

TEST_P(RenderScaledCutting, WhatTheSameOpaquePictureCoversIsNotDrawnAtAll) {
    if (IsSkipped() || HasFatalFailure()) return;
    // Pressed over released, as a button is: the same box off the pixel grid, twice. The one
    // on top paints every pixel the one below would; nothing of that one is left to draw,
    // not even a sliver along an edge.
    for (const Rect& box : {kCoverA, kCoverB, Rect(0.3f, 0.6f, 127.4f, 95.1f)}) {
        const Quad q = quadFor(box, {255, 255, 255, 255});
        renderer_->beginFrame(Size(kDesignW, kDesignH), {0, 0, 0, 1});
        renderer_->drawOpaqueQuads(wall, kPremul, &q, 1);
        renderer_->endFrame();
        const RenderStats alone = renderer_->lastFrameStats();
        renderer_->beginFrame(Size(kDesignW, kDesignH), {0, 0, 0, 1});
        renderer_->drawOpaqueQuads(wall, kPremul, &q, 1);
        // (Flat colour: two pictures of one box are layers of one, drawn in one pass.)
        const Quad pressed = quadFor(box, {90, 40, 10, 255});
        renderer_->drawQuads(nullptr, kPremul, &pressed, 1);
        renderer_->endFrame();
        const RenderStats both = renderer_->lastFrameStats();
        EXPECT_EQ(both.pixelsDrawn, alone.pixelsDrawn) << box.origin.x;
        EXPECT_EQ(both.drawCalls, alone.drawCalls) << box.origin.x;
    }
}

// Bilinear filtering as GL does it, clamped at the edges, for a texel coordinate (u, v) of an
// opaque texture.
Color4B bilinear(const Texture2D& t, float u, float v) {
    const int w = t.storedBox().width, h = t.storedBox().height;
    const float fx = u * static_cast<float>(w) - 0.5f, fy = v * static_cast<float>(h) - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
    auto texel = [&](int x, int y, int c) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return static_cast<float>(t.rgba()[(static_cast<std::size_t>(y) * w + x) * 4 + c]);
    };
    std::uint8_t out[4];
    for (int c = 0; c < 4; ++c) {
        const float top = texel(x0, y0, c) * (1 - ax) + texel(x0 + 1, y0, c) * ax;
        const float bottom = texel(x0, y0 + 1, c) * (1 - ax) + texel(x0 + 1, y0 + 1, c) * ax;
        out[c] = static_cast<std::uint8_t>(std::lround(top * (1 - ay) + bottom * ay));
    }
    return {out[0], out[1], out[2], out[3]};
}

TEST_P(RenderScaledCutting, AStretchedPictureShowsItsTexelsWhereTheyLie) {
    if (IsSkipped() || HasFatalFailure()) return;
    const Window& w = GetParam();
    const Rect box(10.3f, 7.7f, 100.1f, 80.2f);
    renderer_->beginFrame(Size(kDesignW, kDesignH), {0, 0, 0, 1});
    const Quad q = quadFor(box, {255, 255, 255, 255});
    renderer_->drawOpaqueQuads(wall, kPremul, &q, 1);
    renderer_->endFrame();
    const Picture got = frame();
    ASSERT_TRUE(wall->hasPixels());
    int compared = 0, wrong = 0;
    for (int row = 0; row < got.height; ++row)
        for (int x = 0; x < got.width; ++x) {
            // The pixel's centre in design points (y up), from the picture's corner.
            const int y = got.height - 1 - row;
            const float px = (static_cast<float>(x - w.areaX) + 0.5f) / w.scaleX();
            const float py = (static_cast<float>(y - w.areaY) + 0.5f) / w.scaleY();
            // Well inside the quad only: its edges are the rasteriser's to place.
            const float inset = 1.5f;
            if (px < box.minX() + inset || px > box.maxX() - inset || py < box.minY() + inset ||
                py > box.maxY() - inset)
                continue;
            ++compared;
            const float u = (px - box.minX()) / box.size.width;
            const float v = (box.maxY() - py) / box.size.height;
            const Color4B want = bilinear(*wall, u, v);
            if (!near(got.at(x, row), want, 3) && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << row << ") is "
                              << describe(got.at(x, row)) << ", the texels there give "
                              << describe(want);
        }
    EXPECT_GT(compared, static_cast<int>(pixels(box) / 2));
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, RenderScaledCutting, ::testing::ValuesIn(kWindows),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine::rendertest
