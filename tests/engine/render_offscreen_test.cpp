// Off-screen targets (what render textures draw into) and reading the window back.

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/base/Log.h"
#include "engine/render/Screenshot.h"

namespace engine::rendertest {
namespace {

// Draws into off-screen targets and into the window, reads the pixels back as RGBA bytes and
// checks a few of them. An off-screen pass runs from beginOffscreen to endOffscreen, which hands
// over the pixels, and may sit inside a window frame; the window is read once endFrame has run.
// Quads are placed with y up while rows read back run top down, so a quad high in the target is
// looked for in the first rows.
const Color4F kClearTransparent{0, 0, 0, 0};
// Reads back as 51 in each colour channel (0.2 · 255).
const Color4F kGrey{0.2f, 0.2f, 0.2f, 1};
const BlendFunc kPremul = BlendFunc::alphaPremultiplied();

TEST_F(RenderTest, OffscreenKeepsPremultipliedAlphaWithRowsTopDown) {
    openContext(32, 32);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(renderer_->beginOffscreen(16, 8, kClearTransparent));
    // Points are the target's pixels, y up: this is the top half, half transparent red.
    const Quad top = quadFor(Rect(0, 4, 16, 4), premultiplied(255, 0, 0, 128));
    renderer_->drawQuads(nullptr, kPremul, &top, 1);
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(renderer_->endOffscreen(rgba));
    ASSERT_EQ(rgba.size(), 16u * 8u * 4u);
    const Picture picture{16, 8, rgba};
    // The quad spans y 4 to 8 of 8, which is rows 0 to 3, so the checks take the first and last
    // row of each half. Red stays 128, already multiplied by alpha; straight alpha would give 255.
    EXPECT_PIXEL(picture, 3, 0, (Color4B{128, 0, 0, 128}), 1);
    EXPECT_PIXEL(picture, 12, 3, (Color4B{128, 0, 0, 128}), 1);
    EXPECT_PIXEL(picture, 3, 4, (Color4B{0, 0, 0, 0}), 0);
    EXPECT_PIXEL(picture, 12, 7, (Color4B{0, 0, 0, 0}), 0);
}

TEST_F(RenderTest, OffscreenPassInsideAFrameLeavesTheWindowAsItWas) {
    openContext(40, 40);
    if (IsSkipped() || HasFatalFailure()) return;
    // Design 80 × 80 on a 40 × 40 window: after the pass the window's projection must be back.
    renderer_->beginFrame(Size(80, 80), kGrey);
    const Quad before = quadFor(Rect(0, 0, 40, 80), {255, 0, 0, 255});
    renderer_->drawQuads(nullptr, kPremul, &before, 1);
    // The red quad has been handed over but the frame is still open: switching targets must
    // neither lose it nor let it end up in the 8 × 8 picture.
    ASSERT_TRUE(renderer_->beginOffscreen(8, 8, kClearTransparent));
    const Quad inside = quadFor(Rect(0, 0, 8, 8), {0, 0, 255, 255});
    renderer_->drawQuads(nullptr, kPremul, &inside, 1);
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(renderer_->endOffscreen(rgba));
    // Lands on window columns 20 to 39, rows 0 to 19. Under the 8 × 8 projection of the pass it
    // would fall outside the view and the pixel checked at (30, 10) would stay grey.
    const Quad after = quadFor(Rect(40, 40, 40, 40), {0, 255, 0, 255});
    renderer_->drawQuads(nullptr, kPremul, &after, 1);
    renderer_->endFrame();

    EXPECT_PIXEL((Picture{8, 8, rgba}), 4, 4, (Color4B{0, 0, 255, 255}), 0);
    const Picture window = frame();
    EXPECT_PIXEL(window, 2, 38, (Color4B{255, 0, 0, 255}), 0);    // bottom left: before
    EXPECT_PIXEL(window, 2, 2, (Color4B{255, 0, 0, 255}), 0);     // top left: before
    EXPECT_PIXEL(window, 30, 10, (Color4B{0, 255, 0, 255}), 0);   // top right: after
    EXPECT_PIXEL(window, 30, 30, (Color4B{51, 51, 51, 255}), 0);  // bottom right: nothing
}

TEST_F(RenderTest, OffscreenRefusesNestingAndBadSizes) {
    openContext(16, 16);
    if (IsSkipped() || HasFatalFailure()) return;
    std::vector<std::uint8_t> rgba;
    EXPECT_FALSE(renderer_->endOffscreen(rgba)) << "nothing open";
    EXPECT_FALSE(renderer_->beginOffscreen(0, 8, kClearTransparent));
    EXPECT_FALSE(renderer_->beginOffscreen(8, -1, kClearTransparent));
    // The refused sizes above must leave no pass open, or this one would be refused as nested.
    ASSERT_TRUE(renderer_->beginOffscreen(4, 4, kClearTransparent));
    EXPECT_FALSE(renderer_->beginOffscreen(4, 4, kClearTransparent));
    // The refused second begin must not disturb the first pass, which still ends with its own 64
    // bytes.
    EXPECT_TRUE(renderer_->endOffscreen(rgba));
    EXPECT_EQ(rgba.size(), 4u * 4u * 4u);
}

TEST_F(RenderTest, WindowReadsBackOpaqueWithTheColourShown) {
    openContext(8, 8);
    if (IsSkipped() || HasFatalFailure()) return;
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    // Width and height come back through the references; with no frame to read, the call reports
    // failure instead of handing out pixels.
    EXPECT_FALSE(renderer_->readFrame(rgba, w, h)) << "no frame drawn yet";
    // Half transparent blue over a transparent clear: the window shows it over black.
    renderer_->beginFrame(Size(8, 8), kClearTransparent);
    const Quad q = quadFor(Rect(0, 0, 8, 8), premultiplied(0, 0, 255, 128));
    renderer_->drawQuads(nullptr, kPremul, &q, 1);
    renderer_->endFrame();
    // Blue stays at the premultiplied 128 and only alpha is raised to 255; dividing by the alpha
    // of 128 would wrongly give full blue.
    EXPECT_PIXEL(frame(), 4, 4, (Color4B{0, 0, 128, 255}), 1);
}

TEST_F(RenderTest, ScreenshotWritesTheFrameAsPNG) {
    openContext(12, 10);
    if (IsSkipped() || HasFatalFailure()) return;
    // The process id keeps test runs going on side by side out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pelindra_shot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "shot.png").string();
    Log::getInstance().clear();
    EXPECT_FALSE(saveFramePNG(*renderer_, path));
    EXPECT_TRUE(Log::getInstance().contains("Screenshot: no frame to save to " + path));

    renderer_->beginFrame(Size(12, 10), kGrey);
    // Covers y 5 to 10 of 10, so rows 0 to 4 and columns 0 to 5 of the picture; the opposite
    // corner keeps the clear colour.
    const Quad topLeft = quadFor(Rect(0, 5, 6, 5), {255, 200, 0, 255});
    renderer_->drawQuads(nullptr, kPremul, &topLeft, 1);
    renderer_->endFrame();
    ASSERT_TRUE(saveFramePNG(*renderer_, path));
    Picture saved;
    ASSERT_TRUE(loadPNG(path, saved));
    const Picture shown = frame();
    EXPECT_EQ(saved.width, 12);
    EXPECT_EQ(saved.height, 10);
    // PNG is lossless, so the file must match the window byte for byte, with no tolerance.
    EXPECT_EQ(saved.rgba, shown.rgba);
    EXPECT_PIXEL(saved, 1, 1, (Color4B{255, 200, 0, 255}), 0);
    EXPECT_PIXEL(saved, 10, 8, (Color4B{51, 51, 51, 255}), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::rendertest
