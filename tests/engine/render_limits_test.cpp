// What a real GL renderer can hold bounds the pictures the texture cache decodes.

#include <algorithm>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "ScratchDir.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace engine::rendertest {
namespace {

// Writes two PNGs one pixel high, one as wide as the renderer and Image both allow and one a pixel
// wider, then asks the texture cache for each. The test reaches the cache through process-wide
// singletons (search paths, Director, log), so it sets these up before the first load and puts
// them back at the end.
class RenderLimits : public RenderTest {};

TEST_F(RenderLimits, TheCacheRefusesWhatTheRendererCannotHold) {
    openContext(32, 32);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_GE(renderer_->maxTextureSize(), 64) << "the least any GL ES 2 holds";
    const int side = std::min(renderer_->maxTextureSize(), Image::kMaxSide);

    testing::ScratchDir assets;
    const std::vector<std::uint8_t> row(static_cast<std::size_t>(side + 1) * 4, 255);
    ASSERT_TRUE(
        Image::savePNG(assets.file("fits.png"), side, 1, {row.begin(), row.end() - 4}, true));
    ASSERT_TRUE(Image::savePNG(assets.file("over.png"), side + 1, 1, row, true));
    FileUtils::getInstance()->setSearchPaths({assets.dir()});
    Director::getInstance()->setRenderer(renderer_.get());
    TextureCache::destroyInstance();
    Log::getInstance().clear();

    EXPECT_NE(TextureCache::getInstance()->addImage("fits.png"), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->addImage("over.png"), nullptr);
    EXPECT_EQ(Log::getInstance().lines(),
              std::vector<std::string>{"TextureCache: cannot load image \"over.png\" (" +
                                       std::to_string(side + 1) + " x 1 pixels, more than " +
                                       std::to_string(side) + " a side)"});

    TextureCache::destroyInstance();
    Director::getInstance()->setRenderer(nullptr);
    FileUtils::getInstance()->setSearchPaths({});
}

}  // namespace
}  // namespace engine::rendertest
