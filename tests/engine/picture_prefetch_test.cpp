// Pictures decoded on the prefetch's worker become the very textures the game's thread would
// have made of the files; failures are left to the game's thread, and nothing outlives it.

#include "engine/assets/PicturePrefetch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "ScratchDir.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

namespace engine {
namespace {

using testing::ScratchDir;

// A width × height picture: transparent margins, a soft edge, an opaque block and colours
// that premultiplying changes.
std::vector<std::uint8_t> softPatch(int width, int height, int margin) {
    // The buffer starts as zeros and the loops write only inside the margin, so the border stays
    // clear without a pass of its own. A margin of 0 writes every texel.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    for (int y = margin; y < height - margin; ++y) {
        for (int x = margin; x < width - margin; ++x) {
            std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // The edge is the outermost three texels inside the margin. With width 48 and margin
            // 9, the columns written are 9 to 38, and 9 to 11 and 36 to 38 count as edge.
            const bool edge = x < margin + 3 || y < margin + 3 || x >= width - margin - 3 ||
                              y >= height - margin - 3;
            // The cast wraps modulo 256 on wide pictures: x = 46 gives 260, stored as 4. The jumps
            // in colour that result are harmless, since both ways of loading read the same file.
            px[0] = static_cast<std::uint8_t>(30 + x * 5);
            px[1] = static_cast<std::uint8_t>(220 - y * 3);
            px[2] = static_cast<std::uint8_t>((x * y) % 256);
            // Edge alpha steps through 40, 70, 100, 130 and 160 along the diagonals, so
            // neighbouring texels differ and a shift by one texel would show.
            px[3] = edge ? static_cast<std::uint8_t>(40 + 30 * ((x + y) % 5)) : 255;
        }
    }
    return rgba;
}

// Sizes and margin are in texels, and the margin applies to all four sides. The flag picks the
// encoder; JPEG stores no alpha, so that picture loses its soft edge.
struct Sample {
    const char* name;
    int width, height, margin;
    bool jpeg;
};

// The order matters: the first test picks out pictures 0, 1 and 2 by index. Even with margin 0,
// opaque.png has a translucent rim three texels wide, so it is opaque only in its interior.
const Sample kPictures[] = {
    {"trimmed.png", 48, 100, 9, false},
    {"opaque.png", 128, 96, 0, false},
    {"banded.png", 40, 200, 2, false},
    {"photo.jpg", 33, 17, 0, true},
};

bool write(const ScratchDir& dir, const Sample& p) {
    const auto rgba = softPatch(p.width, p.height, p.margin);
    return p.jpeg ? Image::saveJPEG(dir.file(p.name), p.width, p.height, rgba)
                  : Image::savePNG(dir.file(p.name), p.width, p.height, rgba, true);
}

class PicturePrefetchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The pictures are asked for by bare name, so the scratch directory has to be the search
        // path. The cache and the log are shared by the whole process; both are emptied so that
        // nothing from an earlier test is found or counted.
        FileUtils::getInstance()->setSearchPaths({assets.dir()});
        TextureCache::destroyInstance();
        Log::getInstance().clear();
        for (const Sample& p : kPictures) ASSERT_TRUE(write(assets, p));
    }
    void TearDown() override {
        // The cache gives up its textures first, then the pool drops what was autoreleased. The
        // search path is cleared because FileUtils outlives this fixture's directory.
        TextureCache::destroyInstance();
        AutoreleasePool::getInstance().drain();
        FileUtils::getInstance()->setSearchPaths({});
    }

    static std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const Sample& p : kPictures) out.emplace_back(p.name);
        return out;
    }

    // Each picture through the cache the old way and through a prefetch that has finished.
    void loadBothWays(std::vector<Texture2D*>& old, std::vector<Texture2D*>& prefetched) {
        // Both lists are filled in the order of kPictures, so the same index means the same
        // picture in each.
        for (const Sample& p : kPictures)
            old.push_back(TextureCache::getInstance()->addImage(p.name));
        // Without an empty cache the second round could be answered with the first round's
        // textures. The raw pointers in old are still read by the caller afterwards, so the
        // autorelease pool must not be drained until the comparison is over.
        TextureCache::destroyInstance();
        auto prefetch = TextureCache::prefetch(names());
        prefetch->waitUntilDone();
        // Proves that the worker decoded something; otherwise the second round could fall back to
        // the files and the comparison would still pass.
        ASSERT_GT(prefetch->heldBytes(), 0u);
        // The cache gets a raw pointer while this function owns the prefetch, so the pointer is
        // taken back below before the prefetch is destroyed on return.
        TextureCache::getInstance()->setPrefetch(prefetch.get());
        for (const Sample& p : kPictures)
            prefetched.push_back(TextureCache::getInstance()->addImage(p.name));
        TextureCache::getInstance()->setPrefetch(nullptr);
        EXPECT_EQ(prefetch->heldBytes(), 0u) << "every picture was taken";
    }

    ScratchDir assets;
};

TEST_F(PicturePrefetchTest, APrefetchedPictureIsTheTextureTheFileMakes) {
    std::vector<Texture2D*> old, prefetched;
    loadBothWays(old, prefetched);
    for (std::size_t i = 0; i < old.size(); ++i) {
        SCOPED_TRACE(kPictures[i].name);
        ASSERT_NE(old[i], nullptr);
        ASSERT_NE(prefetched[i], nullptr);
        // Different objects show that the second texture was really made anew and not found in the
        // cache.
        ASSERT_NE(old[i], prefetched[i]);
        EXPECT_EQ(prefetched[i]->pixelsWide(), old[i]->pixelsWide());
        EXPECT_EQ(prefetched[i]->pixelsHigh(), old[i]->pixelsHigh());
        EXPECT_EQ(prefetched[i]->storedBox(), old[i]->storedBox());
        EXPECT_EQ(prefetched[i]->pieces(), old[i]->pieces());
        EXPECT_EQ(prefetched[i]->isOpaque(), old[i]->isOpaque());
        EXPECT_EQ(prefetched[i]->rgba(), old[i]->rgba());
        EXPECT_EQ(prefetched[i]->key(), kPictures[i].name);
        EXPECT_TRUE(prefetched[i]->canReleasePixels()) << "it reads its file again when lost";
    }
    // The pictures are worth comparing: one was trimmed, one cut into pieces, one opaque inside.
    EXPECT_TRUE(old[0]->isTrimmed());
    EXPECT_GT(old[2]->pieces().size(), 1u);
    EXPECT_TRUE(old[1]->hasOpaqueTexels());
}

// The worker logs nothing: a picture it could not make is loaded on the game's thread, which
// says what is wrong once, in the words it always has.
TEST_F(PicturePrefetchTest, AMissingOrDamagedPictureLogsOnceAsWithout) {
    {
        // The inner block closes the stream, so the bytes are in the file before anything tries to
        // load it.
        std::ofstream cut(assets.file("damaged.png"), std::ios::binary);
        const auto whole = Image::encodePNG(8, 8, softPatch(8, 8, 1), true);
        // Only the first half of the encoded bytes is written: the file exists and starts as a
        // PNG, then breaks off.
        cut.write(reinterpret_cast<const char*>(whole.data()),
                  static_cast<std::streamsize>(whole.size() / 2));
    }
    const std::vector<std::string> bad = {"damaged.png", "missing.png"};
    for (const std::string& name : bad)
        EXPECT_EQ(TextureCache::getInstance()->addImage(name), nullptr);
    // The lines logged without a prefetch, one for each bad picture, are the standard for the
    // second run.
    const std::vector<std::string> without = Log::getInstance().lines();
    ASSERT_EQ(without.size(), 2u);

    TextureCache::destroyInstance();
    Log::getInstance().clear();
    auto prefetch = TextureCache::prefetch(bad);
    prefetch->waitUntilDone();
    EXPECT_TRUE(Log::getInstance().lines().empty()) << "the worker said something";
    EXPECT_EQ(prefetch->heldBytes(), 0u);
    TextureCache::getInstance()->setPrefetch(prefetch.get());
    for (const std::string& name : bad)
        EXPECT_EQ(TextureCache::getInstance()->addImage(name), nullptr);
    TextureCache::getInstance()->setPrefetch(nullptr);
    // Comparing the whole list checks wording, order and count together, which works because the
    // log was cleared between the runs.
    EXPECT_EQ(Log::getInstance().lines(), without);
}

// Gone before anything was taken, or before the worker was through: it stops, and every
// picture it held goes with it.
TEST_F(PicturePrefetchTest, APrefetchLeftUntakenFreesEverything) {
    for (const bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "finished" : "cut short");
        {
            std::vector<std::string> many;
            // Eight copies of four names make 32 entries, repeats included, which gives the worker
            // enough to do that it is likely still busy when the second round drops the prefetch.
            for (int copy = 0; copy < 8; ++copy)
                for (const std::string& name : names()) many.push_back(name);
            auto prefetch = TextureCache::prefetch(many);
            if (finished) {
                prefetch->waitUntilDone();
                EXPECT_GT(PicturePrefetch::liveBytes(), 0u);
                // The live count is static and covers all prefetches; it equals this one's bytes
                // because no other is alive.
                EXPECT_EQ(PicturePrefetch::liveBytes(), prefetch->heldBytes());
            }
        }
        // Read after the inner block has destroyed the prefetch. In the cut short round this also
        // needs the worker to have stopped by then, or it could still add bytes.
        EXPECT_EQ(PicturePrefetch::liveBytes(), 0u);
    }
}

// A name asked for before the worker has come to it is the caller's to load; the worker then
// never makes it.
TEST_F(PicturePrefetchTest, ANameTakenEarlyIsLeftToTheCaller) {
    PicturePrefetch prefetch({"trimmed.png"}, Image::kMaxSide);
    // This races with the worker on purpose: the result may be a picture or empty, and both are
    // accepted. Whichever it is, the name is used up, so the second take must come back empty.
    const auto first = prefetch.take("trimmed.png");
    prefetch.waitUntilDone();
    EXPECT_FALSE(prefetch.take("trimmed.png").has_value()) << "taken once only";
    EXPECT_FALSE(prefetch.take("opaque.png").has_value()) << "never asked for";
    EXPECT_EQ(prefetch.heldBytes(), 0u);
    if (first) {
        // The visible part is 48 - 18 = 30 columns wide and the kept box is two wider, 32.
        EXPECT_EQ(first->box.width, 48 - 2 * 9 + 2);
    }
}

class PicturePrefetchDrawing : public rendertest::RenderTest {
  protected:
    void SetUp() override { FileUtils::getInstance()->setSearchPaths({assets.dir()}); }
    void TearDown() override {
        TextureCache::destroyInstance();
        rendertest::RenderTest::TearDown();
        FileUtils::getInstance()->setSearchPaths({});
    }

    // The turn and the uneven scale put samples between texels, so a wrong texel at a trimmed
    // border or at a seam between pieces would change the result.
    rendertest::Picture draw(Texture2D* texture) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(48, 48);
        sprite->setRotation(17);
        sprite->setScale(1.3f, 0.8f);
        renderer_->beginFrame(Size(96, 96), {0.2f, 0.4f, 0.6f, 1});
        sprite->visit(*renderer_, AffineTransform::identity());
        renderer_->endFrame();
        return frame();
    }

    ScratchDir assets;
};

TEST_F(PicturePrefetchDrawing, APrefetchedPictureDrawsAsTheFileDoes) {
    openContext(96, 96);
    if (IsSkipped() || HasFatalFailure()) return;
    for (const Sample& p : kPictures) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(write(assets, p));
        TextureCache::destroyInstance();
        const rendertest::Picture old = draw(TextureCache::getInstance()->addImage(p.name));
        TextureCache::destroyInstance();
        PicturePrefetch prefetch({p.name}, Image::kMaxSide);
        prefetch.waitUntilDone();
        TextureCache::getInstance()->setPrefetch(&prefetch);
        Texture2D* prefetched = TextureCache::getInstance()->addImage(p.name);
        TextureCache::getInstance()->setPrefetch(nullptr);
        ASSERT_NE(prefetched, nullptr);
        const rendertest::Picture drawn = draw(prefetched);
        EXPECT_EQ(drawn.width, old.width);
        EXPECT_TRUE(drawn.rgba == old.rgba) << "the two draw differently";
        AutoreleasePool::getInstance().drain();
    }
}

}  // namespace
}  // namespace engine
