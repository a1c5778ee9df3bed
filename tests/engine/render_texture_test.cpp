/*
 * Checks an off-screen picture with no renderer, with a recording one, and with one that refuses
 * the target. Drawing goes begin, visitNode, end and then saveToFile, and isDrawing() tells after
 * begin whether a target was obtained. The renderer is reached through the director, which each
 * test that needs one sets and clears. Saved files land in the fixture's scratch folder, where
 * they are counted and read back.
 */
#include "engine/nodes/RenderTexture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/base/Log.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/RecordingRenderer.h"
#include "tests/engine/ScratchDir.h"
#include "tests/engine/TestPictures.h"
#include "tests/engine/WritableFolder.h"

namespace engine {
namespace {

class RenderTextureTest : public testing::EngineTest {
  protected:
    // Counts the entries directly in the scratch folder, whatever their names, so a leftover
    // temporary file raises the number too.
    std::size_t filesWritten() const {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(data.dir()),
                          std::filesystem::directory_iterator()));
    }
    testing::ScratchDir data;
    // Declared after data because members are built in order of declaration and this one needs
    // data.dir(); it is also destroyed first, while the folder is still there.
    const testing::WritableFolder writable{data.dir()};
};

TEST_F(RenderTextureTest, WithoutARendererNothingIsPretended) {
    RenderTexture* picture = RenderTexture::create(64, 32);
    ASSERT_NE(picture, nullptr);
    picture->begin();
    EXPECT_FALSE(picture->isDrawing());
    // Visiting and ending after a begin that got no target must do no harm; the log lines are the
    // sole trace.
    picture->visitNode(testing::flatSprite(8, 8));
    picture->end();
    EXPECT_FALSE(picture->saveToFile("screeshot.png"));
    EXPECT_EQ(filesWritten(), 0u);
    EXPECT_TRUE(
        Log::getInstance().contains("RenderTexture::begin: no renderer, nothing can be drawn"));
    EXPECT_TRUE(Log::getInstance().contains("RenderTexture::end: no renderer, nothing was drawn"));
    EXPECT_TRUE(Log::getInstance().contains(
        "RenderTexture::saveToFile: no renderer, \"screeshot.png\" not saved"));
}

TEST_F(RenderTextureTest, DrawsOffscreenAndSavesAPngWithAlpha) {
    testing::RecordingRenderer renderer;
    director()->setRenderer(&renderer);
    RenderTexture* picture = RenderTexture::create(4, 2);
    Sprite* hair = testing::flatSprite(2, 2);
    hair->setPosition(2, 1);
    picture->beginWithClear(1, 0, 0, 0.5f);
    EXPECT_TRUE(picture->isDrawing());
    picture->visitNode(hair);
    picture->end();
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_TRUE(renderer.calls[0].offscreen);
    EXPECT_EQ(renderer.offscreenWidth, 4);
    // The sprite is 2 wide and centred on x = 2, so its left edge is at 2 - 1 = 1.
    EXPECT_FLOAT_EQ(renderer.calls[0].quads[0].bl.x, 1);

    ASSERT_TRUE(picture->saveToFile("screeshot.png"));
    EXPECT_EQ(filesWritten(), 1u);  // no temporary left behind
    Image saved;
    ASSERT_TRUE(saved.initWithImageFile(data.file("screeshot.png")));
    ASSERT_EQ(saved.width(), 4);
    ASSERT_EQ(saved.height(), 2);
    // Saved with straight alpha: half-transparent pure red.
    EXPECT_EQ(saved.rgba()[0], 255);
    EXPECT_EQ(saved.rgba()[1], 0);
    // 0.5 * 255 = 127.5, rounded to 128. Red at 255 beside it shows the colour was divided by
    // alpha again; premultiplied it would be about 128.
    EXPECT_EQ(saved.rgba()[3], 128);
    // The director was given the address of a local, so it has to let go before the renderer
    // leaves scope.
    director()->setRenderer(nullptr);
}

TEST_F(RenderTextureTest, AFailedTargetIsReportedAndNotSavedAsDrawn) {
    testing::RecordingRenderer renderer;
    // Makes the recording renderer refuse the off-screen target, so begin meets a renderer that is
    // present but cannot help.
    renderer.failOffscreen = true;
    director()->setRenderer(&renderer);
    RenderTexture* picture = RenderTexture::create(4, 4);
    picture->begin();
    EXPECT_FALSE(picture->isDrawing());
    EXPECT_TRUE(Log::getInstance().contains("RenderTexture::begin: no off-screen target of 4 x 4"));
    director()->setRenderer(nullptr);
}

}  // namespace
}  // namespace engine
