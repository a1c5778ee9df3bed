/*
 * Runs the texture cache against real PNG files written to a scratch directory, and judges it by
 * the textures returned, their reference counts and the exact log lines. The cache, search paths,
 * log and autorelease pool are shared by the whole process, so the fixture resets them around each
 * test. A new texture is held by both the cache and the pool. Tests that count references or
 * expect unused textures to go must therefore drain the pool first.
 */
#include "engine/assets/TextureCache.h"

#include <gtest/gtest.h>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "tests/engine/RecordingRenderer.h"
#include "tests/engine/ScratchDir.h"

namespace engine {
namespace {

using testing::ScratchDir;

class TextureCacheTest : public ::testing::Test {
  protected:
    // The search path makes bare names such as "a.png" resolve inside the scratch directory. The
    // cache and log are emptied here too, because tests compare whole key lists and log contents.
    void SetUp() override {
        FileUtils::getInstance()->setSearchPaths({assets.dir()});
        TextureCache::destroyInstance();
        Log::getInstance().clear();
    }
    // The pool may still hold textures a test created. Draining it after the cache is destroyed
    // keeps those references from reaching the next test.
    void TearDown() override {
        TextureCache::destroyInstance();
        AutoreleasePool::getInstance().drain();
        FileUtils::getInstance()->setSearchPaths({});
    }

    // A w × h picture of one colour.
    void picture(const std::string& name, int w, int h, std::vector<std::uint8_t> rgba) {
        // Repeats the four RGBA bytes w * h times. A failed assertion below leaves only this
        // helper, not the calling test, which then goes on without the file.
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < w * h; ++i) pixels.insert(pixels.end(), rgba.begin(), rgba.end());
        ASSERT_TRUE(Image::savePNG(assets.file(name), w, h, pixels, true));
    }

    // Fetched anew on each use, since a stored pointer would dangle once destroyInstance has run.
    static TextureCache* cache() { return TextureCache::getInstance(); }

    ScratchDir assets;
};

TEST_F(TextureCacheTest, AddImageDecodesPremultipliesAndKeysByTheNameGiven) {
    picture("half.png", 3, 2, {200, 100, 50, 128});
    Texture2D* t = cache()->addImage("half.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pixelsWide(), 3);
    EXPECT_EQ(t->pixelsHigh(), 2);
    EXPECT_TRUE(t->hasPremultipliedAlpha());
    // Each colour is scaled by alpha / 255: 200 * 128 / 255 is about 100.4 and is stored as 100;
    // likewise 100 becomes 50 and 50 becomes 25. Alpha itself stays 128.
    EXPECT_EQ(std::vector<std::uint8_t>(t->rgba().begin(), t->rgba().begin() + 4),
              (std::vector<std::uint8_t>{100, 50, 25, 128}));
    EXPECT_EQ(t->key(), "half.png");
    EXPECT_EQ(cache()->textureForKey("half.png"), t);
    // The key is the name as passed in, not the full path it resolved to, so the same file asked
    // for by path is not found.
    EXPECT_EQ(cache()->textureForKey(assets.file("half.png")), nullptr);
}

TEST_F(TextureCacheTest, SecondAddImageIsACacheHitEvenAfterTheFileIsGone) {
    picture("a.png", 2, 2, {1, 2, 3, 255});
    Texture2D* first = cache()->addImage("a.png");
    // Drops the pool's reference, so the count checked at the end is the cache's alone.
    AutoreleasePool::getInstance().drain();
    // With the file gone, a second decode would have to fail; getting the same pointer back proves
    // the cache answered.
    std::filesystem::remove(assets.file("a.png"));
    EXPECT_EQ(cache()->addImage("a.png"), first);
    EXPECT_EQ(cache()->cachedTextureCount(), 1u);
    EXPECT_EQ(first->referenceCount(), 1u) << "only the cache holds it";
}

TEST_F(TextureCacheTest, MissingOrDamagedImageGivesNullAndOneLogLinePerCall) {
    // These bytes begin with the real PNG signature, so the file is recognised as a PNG and fails
    // later, at its chunks. The .jpg below holds plain text and is refused by its content despite
    // its extension.
    assets.write("broken.png", "\x89PNG\r\n\x1a\nnot really");
    assets.write("text.jpg", "plain text");
    const struct {
        std::string name, line;
    } cases[] = {
        {"missing.png", "TextureCache: cannot load image \"missing.png\""},
        {"broken.png",
         "TextureCache: cannot load image \"broken.png\" (damaged: a chunk is cut off or fails "
         "its checksum)"},
        {"text.jpg", "TextureCache: cannot load image \"text.jpg\" (not a PNG or JPEG)"},
        {"", "TextureCache: cannot load image \"\""},
    };
    // Each name is asked for twice. Two equal lines show that a failure is neither remembered nor
    // silenced, and the final count of 0 that it leaves no entry behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log::getInstance().clear();
        EXPECT_EQ(cache()->addImage(c.name), nullptr);
        EXPECT_EQ(cache()->addImage(c.name), nullptr);
        EXPECT_EQ(Log::getInstance().lines(), (std::vector<std::string>{c.line, c.line}));
    }
    EXPECT_EQ(cache()->cachedTextureCount(), 0u);
}

// What the renderer can hold lowers the cap; without a renderer the fixed cap holds.
TEST_F(TextureCacheTest, PictureLargerThanTheRendererHoldsIsRefusedByName) {
    picture("fits.png", 64, 2, {1, 2, 3, 255});
    picture("wide.png", 65, 2, {1, 2, 3, 255});
    // One pixel past the fixed cap of 4096. The three pictures straddle both limits: 64 and 65 for
    // the renderer's, 4097 for the fixed one.
    picture("huge.png", Image::kMaxSide + 1, 1, {1, 2, 3, 255});
    EXPECT_EQ(cache()->addImage("huge.png"), nullptr);
    EXPECT_EQ(Log::getInstance().lines(),
              std::vector<std::string>{"TextureCache: cannot load image \"huge.png\" (4097 x 1 "
                                       "pixels, more than 4096 a side)"});

    testing::RecordingRenderer renderer;
    renderer.maxSide = 64;
    Director::getInstance()->setRenderer(&renderer);
    Log::getInstance().clear();
    EXPECT_NE(cache()->addImage("fits.png"), nullptr);
    EXPECT_EQ(cache()->addImage("wide.png"), nullptr);
    // The renderer is a local variable, so the director must let go of it before the test returns.
    // The checks above are EXPECT, not ASSERT, so a failure there cannot skip this line.
    Director::getInstance()->setRenderer(nullptr);
    EXPECT_EQ(Log::getInstance().lines(),
              std::vector<std::string>{"TextureCache: cannot load image \"wide.png\" (65 x 2 "
                                       "pixels, more than 64 a side)"});
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesHeldElsewhere) {
    picture("held.png", 1, 1, {9, 9, 9, 255});
    picture("idle.png", 1, 1, {8, 8, 8, 255});
    // The RefPtr adds a reference that outlives the drain; the result for "idle.png" is discarded,
    // which leaves that texture to the pool and the cache.
    RefPtr<Texture2D> held = cache()->addImage("held.png");
    cache()->addImage("idle.png");

    // Before the frame ends the pool still holds the new textures: nothing is idle yet.
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->cachedTextureCount(), 2u);

    // Now "idle.png" has only the cache's reference and counts as unused, while "held.png" still
    // has the RefPtr's as well.
    AutoreleasePool::getInstance().drain();
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->cachedTextureKeys(), std::vector<std::string>{"held.png"});
    EXPECT_EQ(cache()->textureForKey("held.png"), held.get());
}

TEST_F(TextureCacheTest, RemovalByTextureByKeyAndAll) {
    for (const char* name : {"a.png", "b.png", "c.png"}) picture(name, 1, 1, {1, 1, 1, 255});
    Texture2D* a = cache()->addImage("a.png");
    cache()->addImage("b.png");
    cache()->addImage("c.png");

    // The plain pointer is still good here because the pool has not been drained since the texture
    // was made.
    cache()->removeTexture(a);
    cache()->removeTextureForKey("c.png");
    // An unknown key and a null texture must both be ignored, leaving "b.png" in place.
    cache()->removeTextureForKey("never.png");
    cache()->removeTexture(nullptr);
    EXPECT_EQ(cache()->cachedTextureKeys(), std::vector<std::string>{"b.png"});
    cache()->removeAllTextures();
    EXPECT_EQ(cache()->cachedTextureCount(), 0u);
}

TEST_F(TextureCacheTest, PurgeMakesANewEmptyCacheAndHeldTexturesSurvive) {
    picture("kept.png", 2, 1, {5, 6, 7, 255});
    picture("dropped.png", 2, 1, {5, 6, 7, 255});
    RefPtr<Texture2D> kept = cache()->addImage("kept.png");
    cache()->addImage("dropped.png");
    AutoreleasePool::getInstance().drain();

    TextureCache::destroyInstance();
    EXPECT_EQ(cache()->cachedTextureCount(), 0u);
    // The old cache gave up its reference when destroyed, so just the RefPtr's is left. The pixels
    // survive with it: 2 x 1 texels at 4 bytes make 8.
    EXPECT_EQ(kept->referenceCount(), 1u);
    EXPECT_EQ(kept->rgba().size(), 8u);

    // Asked again, the file is decoded anew into a different texture.
    Texture2D* again = cache()->addImage("kept.png");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->id(), kept->id());
}

TEST_F(TextureCacheTest, DumpLogsEachTextureThenATotal) {
    picture("wide.png", 4, 2, {1, 1, 1, 255});
    picture("tall.png", 1, 3, {1, 1, 1, 255});
    cache()->addImage("wide.png");
    cache()->addImage("tall.png");
    // Without this the pool's references would be counted too and the lines would not say "1
    // refs".
    AutoreleasePool::getInstance().drain();
    Log::getInstance().clear();

    cache()->dumpCachedTextureInfo();
    // Lines come in key order, not in the order of adding. Sizes are width x height x 4: 1 * 3 * 4
    // = 12 and 4 * 2 * 4 = 32, 44 together, which rounds to 0.00 MB.
    EXPECT_EQ(Log::getInstance().lines(),
              (std::vector<std::string>{"TextureCache: \"tall.png\" 1 x 3, 12 bytes, 1 refs",
                                        "TextureCache: \"wide.png\" 4 x 2, 32 bytes, 1 refs",
                                        "TextureCache: 2 textures, 44 bytes (0.00 MB)"}));
}

TEST_F(TextureCacheTest, AddTextureKeepsAMadeUpTextureUnderItsKey) {
    Texture2D* made = Texture2D::createWithRGBA(1, 1, {0, 0, 0, 0});
    cache()->addTexture("render", made);
    EXPECT_EQ(cache()->textureForKey("render"), made);
    EXPECT_EQ(made->key(), "render");
    // No file called "render" exists in the scratch directory, so this succeeds only because
    // addImage looks among the cached keys before it tries to load.
    EXPECT_EQ(cache()->addImage("render"), made);
}

}  // namespace
}  // namespace engine
