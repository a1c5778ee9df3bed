// How quads are grouped into draw calls, what the frame counters say, and GPU copies of
// textures coming and going with the textures themselves.

#include <string>
#include <vector>

#include "RenderTestSupport.h"

namespace engine::rendertest {
namespace {

constexpr int kSize = 32;
// Design and window have the same size, so one design unit is one pixel.
const Size kDesign(kSize, kSize);
const Color4F kBlack{0, 0, 0, 1};
const BlendFunc kPremul = BlendFunc::alphaPremultiplied();
const BlendFunc kAdditive{blend::kSrcAlpha, blend::kOne};

// One call to drawQuads. The quads come from a shared list in which all cover the whole window, so
// unshifted submits lie in the same place.
struct Submit {
    int texture;  // index into the case's textures (0, 1 opaque, 2, 3 half transparent), -1 none
    BlendFunc blend;
    std::size_t quads;
    // A shifted submit draws from a copy of only four quads, so it may ask for at most four.
    float shift = 0;  // moves the quads right: quads in the same place may stack as layers
};

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct BatchCase {
    std::string name;
    std::vector<Submit> submits;
    std::size_t drawCalls;
};

// GoogleTest finds this by argument lookup and prints the name where it would otherwise dump the
// bytes of the struct.
void PrintTo(const BatchCase& c, std::ostream* out) {
    *out << c.name;
}

class RenderBatching : public RenderTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(RenderBatching, CountsDrawCallsAndQuadsOfOneFrame) {
    openContext(kSize, kSize);
    // A skip or a fatal failure inside openContext returns only from that helper, so the test has
    // to leave by itself before it uses the renderer.
    if (IsSkipped() || HasFatalFailure()) return;
    const Color4B white{255, 255, 255, 255};
    const Color4B half = premultiplied(255, 255, 255, 128);
    // Each kind comes as two separate textures with equal texels, so a break between them is due
    // to which texture it is and not to how it looks.
    Texture2D* textures[4] = {makeTexture(2, 2, [&](int, int) { return white; }),
                              makeTexture(2, 2, [&](int, int) { return white; }),
                              makeTexture(2, 2, [&](int, int) { return half; }),
                              makeTexture(2, 2, [&](int, int) { return half; })};
    // Long enough for the largest case, which submits kMaxBatchQuads + 100.
    const std::vector<Quad> many(GlesRenderer::kMaxBatchQuads + 100,
                                 quadFor(Rect(0, 0, kSize, kSize), white));
    auto shifted = [&](float dx) {
        std::vector<Quad> moved(many.begin(), many.begin() + 4);
        // All four corners move by the same amount, so the quad keeps its size and only its place
        // changes.
        for (Quad& q : moved)
            for (QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) v->x += dx;
        return moved;
    };

    // A busy frame first: the counters belong to one frame and must not carry over.
    renderer_->beginFrame(kDesign, kBlack);
    renderer_->drawQuads(textures[0], kPremul, many.data(), 50);
    renderer_->drawQuads(nullptr, kPremul, many.data(), 50);
    renderer_->endFrame();

    const BatchCase& c = GetParam();
    std::size_t quads = 0;
    renderer_->beginFrame(kDesign, kBlack);
    for (const Submit& s : c.submits) {
        // The copy is freed at the end of this round, before endFrame, so drawQuads must be done
        // with the caller's array when it returns.
        const std::vector<Quad> moved = shifted(s.shift);
        renderer_->drawQuads(s.texture < 0 ? nullptr : textures[s.texture], s.blend,
                             s.shift != 0 ? moved.data() : many.data(), s.quads);
        // Quads are counted as submitted, even those an opaque layer hides: that case expects one
        // draw call but three quads.
        quads += s.quads;
    }
    renderer_->endFrame();
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, c.drawCalls);
    EXPECT_EQ(renderer_->lastFrameStats().quads, quads);
}

// Shifts of 1 and 2 keep submits out of one place, so a texture change costs a call: three
// submits, three calls. In one place, single premultiplied quads stack. Nine of them fill a stack
// of eight and start another, giving 2. The oversize case sends a full batch and then the
// remaining 100 quads, also 2. An empty submit with another texture must leave the pending batch
// open, so its neighbours still share one call.
INSTANTIATE_TEST_SUITE_P(
    Sequences, RenderBatching,
    ::testing::ValuesIn(std::vector<BatchCase>{
        {"SameTextureAcrossCalls", {{0, kPremul, 1}, {0, kPremul, 3}, {0, kPremul, 2}}, 1},
        {"TextureChangeBreaksEvenWhenItComesBack",
         {{0, kPremul, 1}, {1, kPremul, 1, 1}, {0, kPremul, 1, 2}},
         3},
        {"LayersInOnePlaceStack", {{2, kPremul, 1}, {3, kPremul, 1}, {2, kPremul, 1}}, 1},
        {"StackHoldsEightLayers",
         {{2, kPremul, 1},
          {3, kPremul, 1},
          {2, kPremul, 1},
          {3, kPremul, 1},
          {2, kPremul, 1},
          {3, kPremul, 1},
          {2, kPremul, 1},
          {3, kPremul, 1},
          {2, kPremul, 1}},
         2},
        {"OpaqueLayerHidesTheOnesBelow", {{2, kPremul, 1}, {3, kPremul, 1}, {0, kPremul, 1}}, 1},
        {"LayersElsewhereDoNotStack", {{2, kPremul, 1}, {3, kPremul, 1, 1}, {2, kPremul, 1}}, 3},
        {"OnlyPremultipliedOverStacks", {{2, kPremul, 1}, {3, kAdditive, 1}, {2, kPremul, 1}}, 3},
        {"ABatchOfSeveralQuadsIsNoLayer", {{2, kPremul, 1}, {3, kPremul, 2}}, 2},
        {"BlendChangeBreaks", {{0, kPremul, 2}, {0, kAdditive, 2}}, 2},
        {"FlatColourQuadsShareABatch", {{-1, kPremul, 2}, {-1, kPremul, 2}}, 1},
        // (A half clear picture: an opaque one filling the window would hide the colour.)
        {"FlatColourAndTextureDoNot", {{-1, kPremul, 1}, {2, kPremul, 1}}, 2},
        {"EmptySubmitDoesNotBreak", {{0, kPremul, 1}, {1, kPremul, 0}, {0, kPremul, 1}}, 1},
        // (Half clear: opaque quads in one place would hide all but the last.)
        {"OversizeBatchSplits", {{2, kPremul, GlesRenderer::kMaxBatchQuads + 100}}, 2},
        {"NothingDrawn", {}, 0},
    }),
    [](const auto& param) { return param.param.name; });

TEST_F(RenderTest, OversizeBatchKeepsOrderAndDrawsTheRemainder) {
    openContext(kSize, kSize);
    if (IsSkipped() || HasFatalFailure()) return;
    // Every quad covers a half of the window; the last quad of each half is the one to see.
    std::vector<Quad> quads;
    // Ten quads more than a batch holds, so the last two are sure to fall in the remainder.
    const std::size_t n = GlesRenderer::kMaxBatchQuads + 10;
    for (std::size_t i = 0; i < n; ++i) {
        const bool left = i % 2 == 0;
        // The last two indices have different parity, so one red quad lands on each half whether n
        // is odd or even. A lost remainder or a swapped order would leave green on top.
        const Color4B c = i >= n - 2 ? Color4B{255, 0, 0, 255} : Color4B{0, 255, 0, 255};
        quads.push_back(quadFor(Rect(left ? 0 : 16, 0, 16, kSize), c));
    }
    renderer_->beginFrame(kDesign, kBlack);
    renderer_->drawQuads(nullptr, kPremul, quads.data(), quads.size());
    renderer_->endFrame();
    const Picture picture = frame();
    EXPECT_PIXEL(picture, 8, 16, (Color4B{255, 0, 0, 255}), 0);
    EXPECT_PIXEL(picture, 24, 16, (Color4B{255, 0, 0, 255}), 0);
}

// Frames nobody waits for may be drawn another way, but never to another picture or count: a
// translucent clear colour, a letterbox and blended quads show the same as in watched frames.
TEST_F(RenderTest, FramesNobodyWatchesShowTheSamePictureAndCounts) {
    openContext(kSize, kSize);
    if (IsSkipped() || HasFatalFailure()) return;
    const Color4F clear{0.2f, 0.4f, 0.6f, 0.5f};
    // The opaque green overlaps the translucent red, so both blending and draw order affect the
    // result.
    const std::vector<Quad> quads = {quadFor(Rect(4, 4, 20, 20), premultiplied(255, 0, 0, 128)),
                                     quadFor(Rect(10, 2, 8, 28), Color4B{0, 255, 0, 255})};
    for (const bool boxed : {false, true}) {
        SCOPED_TRACE(boxed ? "letterboxed" : "whole window");
        Picture pictures[2];
        RenderStats stats[2];
        // The flag is also the index: watched results go to slot 1 and unwatched ones to slot 0.
        for (const bool watched : {true, false}) {
            renderer_->setFramesWatched(watched);
            // An area 24 wide starting at 4 leaves bars of 4 pixels on both sides of the 32 pixel
            // window.
            if (boxed) renderer_->setWindowArea(4, 0, 24, kSize);
            // The second frame is the one read back, so anything the first wrongly left behind,
            // such as translucent clear colour adding up, would show.
            for (int frame = 0; frame < 2; ++frame) {
                renderer_->beginFrame(kDesign, clear);
                renderer_->drawQuads(nullptr, kPremul, quads.data(), quads.size());
                renderer_->endFrame();
            }
            pictures[watched] = frame();
            stats[watched] = renderer_->lastFrameStats();
            renderer_->resize(kSize, kSize);
        }
        EXPECT_EQ(pictures[false].rgba, pictures[true].rgba);
        EXPECT_EQ(stats[false].drawCalls, stats[true].drawCalls);
        EXPECT_EQ(stats[false].quads, stats[true].quads);
        EXPECT_EQ(stats[false].pixelsDrawn, stats[true].pixelsDrawn);
    }
}

TEST_F(RenderTest, TexturesUploadWhenMadeAndLeaveWithTheirTexture) {
    openContext(kSize, kSize);
    if (IsSkipped() || HasFatalFailure()) return;
    const Color4B white{255, 255, 255, 255};
    RefPtr<Texture2D> small = makeTexture(4, 4, [&](int, int) { return white; });  // 64 bytes
    RefPtr<Texture2D> big = makeTexture(8, 8, [&](int, int) { return white; });    // 256 bytes
    RefPtr<Texture2D> unused = makeTexture(16, 16, [&](int, int) { return white; });
    // Draining leaves each RefPtr as the only owner. Otherwise the pool would keep the textures
    // alive after reset and the byte counts below would not fall.
    AutoreleasePool::getInstance().drain();
    auto drawWith = [&](std::vector<Texture2D*> used) {
        renderer_->beginFrame(kDesign, kBlack);
        // Side by side, so that no texture hides another.
        for (std::size_t i = 0; i < used.size(); ++i) {
            const Quad q = quadFor(Rect(static_cast<float>(i) * 8, 0, 8, 8), white);
            renderer_->drawQuads(used[i], kPremul, &q, 1);
        }
        renderer_->endFrame();
        return renderer_->lastFrameStats().textureBytes;
    };
    // The texture never drawn counts too: 16 × 16 texels of 4 bytes are 1024, for a total of 1344.
    EXPECT_EQ(drawWith({small, big}), 64u + 256u + 1024u) << "on the GPU before any draw";
    EXPECT_EQ(drawWith({small}), 64u + 256u + 1024u) << "a texture stays resident while it lives";
    big.reset();
    // Without the 8 × 8 texture's 256 bytes, 1088 remain.
    EXPECT_EQ(drawWith({small}), 64u + 1024u);
    unused.reset();
    EXPECT_EQ(drawWith({small}), 64u);
    EXPECT_EQ(renderer_->residentTextures(), 1u);
    small.reset();
    // A frame with no quads still refreshes the counters, so the last texture's departure is seen.
    EXPECT_EQ(drawWith({}), 0u);
}

TEST_F(RenderTest, TextureDyingInThePendingBatchIsDrawnFirst) {
    openContext(kSize, kSize);
    if (IsSkipped() || HasFatalFailure()) return;
    RefPtr<Texture2D> red = makeTexture(2, 2, [](int, int) { return Color4B{255, 0, 0, 255}; });
    AutoreleasePool::getInstance().drain();
    // White vertices leave the texture's colour as it is, so red on screen can only come from its
    // texels.
    const Quad q = quadFor(Rect(0, 0, kSize, kSize), {255, 255, 255, 255});
    renderer_->beginFrame(kDesign, kBlack);
    renderer_->drawQuads(red, kPremul, &q, 1);
    // The pool was drained above, so this drops the last reference while the quad is still
    // waiting. The renderer has to draw the batch before the GPU copy goes.
    red.reset();  // gone before the batch went out
    renderer_->endFrame();
    EXPECT_PIXEL(frame(), 16, 16, (Color4B{255, 0, 0, 255}), 0);
    // Drawing the batch early must not keep the copy: by the end of the frame no texture bytes are
    // left.
    EXPECT_EQ(renderer_->lastFrameStats().textureBytes, 0u);
}

}  // namespace
}  // namespace engine::rendertest
