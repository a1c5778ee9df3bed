#include "engine/assets/SpriteFrameCache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "tests/engine/ScratchDir.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using testing::ScratchDir;
using ::testing::StartsWith;

// A property list around the given frames dict entries and metadata entries.
std::string sheet(const std::string& frames, const std::string& metadata) {
    // Nothing is escaped or checked here, which lets the tests pass in broken or incomplete
    // entries as they are.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
}

// One format 2 entry. The rect is written as {{x,y},{width,height}} and goes in unchecked, so a
// test can hand over an unreadable one. The size is that of the upright picture even when rotated
// is true.
std::string frame2(const std::string& name, const std::string& rect, bool rotated = false) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>{0,0}</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") + "</dict>";
}

// Metadata naming the texture. Format 2 matches the entries of frame2(); the other numbers go with
// hand-written entries or with the test of an unknown format.
std::string meta(const std::string& texture, int format = 2) {
    return "<key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>" + texture + "</string>";
}

class SpriteFrameCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scratch directory comes first, so a file written by a test wins over a fixture of
        // the same name.
        FileUtils::getInstance()->setSearchPaths({dir.dir(), PELINDRA_FIXTURES});
        // Several tests write a t.png, each in its own size. Textures are cached by name, so one
        // left from an earlier test could be used in place of the new file.
        TextureCache::destroyInstance();
        SpriteFrameCache::destroyInstance();
        // Some tests compare the whole log, so it has to start empty.
        Log::getInstance().clear();
    }
    void TearDown() override {
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        // Lets go of objects still waiting in the pool, so they don't live on into the next test.
        AutoreleasePool::getInstance().drain();
        FileUtils::getInstance()->setSearchPaths({});
    }

    // Writes a picture filled with 255 in every channel, four bytes to a pixel. A failed ASSERT
    // leaves just this helper, and the calling test runs on.
    void texture(const std::string& name, int w, int h) {
        ASSERT_TRUE(Image::savePNG(dir.file(name), w, h,
                                   std::vector<std::uint8_t>(std::size_t(w) * h * 4, 255), true));
    }

    static SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }

    ScratchDir dir;
};

TEST_F(SpriteFrameCacheTest, ReadsPlainRotatedAndTrimmedFramesOfAFormat2Sheet) {
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/tools.plist"));
    EXPECT_EQ(cache()->spriteFrameNames(),
              (std::vector<std::string>{"plain.png", "rotated.png", "trimmed.png"}));

    struct Want {
        const char* name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
        std::uint8_t r, g, b;  // the colour the fixture fills the frame's area with
    };
    // The rects keep the upright size: rotated.png is a 20 x 10 picture, though it fills an area
    // 10 wide and 20 high in the sheet. The trimmed frame has a 12 x 8 rect but an original size
    // of 20 x 16.
    const Want wants[] = {
        {"plain.png", {0, 0, 16, 16}, false, {0, 0}, {16, 16}, 255, 0, 0},
        {"rotated.png", {16, 0, 20, 10}, true, {0, 0}, {20, 10}, 0, 255, 0},
        {"trimmed.png", {32, 4, 12, 8}, false, {2, -1}, {20, 16}, 0, 0, 255},
    };
    Texture2D* sheetTexture = TextureCache::getInstance()->textureForKey("sheets/tools.png");
    ASSERT_NE(sheetTexture, nullptr) << "texture named next to the sheet";
    for (const auto& w : wants) {
        SCOPED_TRACE(w.name);
        SpriteFrame* f = cache()->spriteFrameByName(w.name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->name(), w.name);
        EXPECT_EQ(f->texture(), sheetTexture);
        EXPECT_EQ(f->rect(), w.rect);
        EXPECT_EQ(f->isRotated(), w.rotated);
        EXPECT_EQ(f->offset(), w.offset);
        EXPECT_EQ(f->originalSize(), w.original);
        // The far corner of the area the frame covers in the texture holds its colour.
        const int cw = static_cast<int>(w.rotated ? w.rect.size.height : w.rect.size.width);
        const int ch = static_cast<int>(w.rotated ? w.rect.size.width : w.rect.size.height);
        // The last pixel inside the area, hence the - 1. For rotated.png this is (16 + 10 - 1, 0 +
        // 20 - 1) = (25, 19); with width and height not swapped it would be (35, 9), in the
        // trimmed frame's area.
        const int x = static_cast<int>(w.rect.origin.x) + cw - 1;
        const int y = static_cast<int>(w.rect.origin.y) + ch - 1;
        const Color4B px = sheetTexture->pixelAt(x, y);
        EXPECT_EQ((std::vector<int>{px.r, px.g, px.b, px.a}),
                  (std::vector<int>{w.r, w.g, w.b, 255}));
    }
    // A sheet that loads well must not log anything.
    EXPECT_TRUE(Log::getInstance().lines().empty());
}

TEST_F(SpriteFrameCacheTest, ReadsFormats0And3) {
    texture("t.png", 64, 64);
    // Format 0 gives each number a key of its own, and integers and reals may be mixed. It has no
    // key for rotation, so the frame must come out unrotated.
    dir.write("f0.plist",
              sheet("<key>zero</key><dict><key>x</key><integer>2</integer><key>y</key>"
                    "<integer>3</integer><key>width</key><real>10</real><key>height</key>"
                    "<integer>12</integer><key>offsetX</key><real>1.5</real><key>offsetY</key>"
                    "<integer>-2</integer><key>originalWidth</key><integer>14</integer>"
                    "<key>originalHeight</key><integer>-16</integer></dict>",
                    meta("t.png", 0)));
    // Format 3 uses other key names than format 2 and can list further names for a frame under
    // aliases.
    dir.write("f3.plist",
              sheet("<key>three</key><dict><key>aliases</key><array><string>alias</string></array>"
                    "<key>spriteOffset</key><string>{-1,2}</string><key>spriteSize</key>"
                    "<string>{8,30}</string><key>spriteSourceSize</key><string>{10,34}</string>"
                    "<key>textureRect</key><string>{{30,1},{8,30}}</string>"
                    "<key>textureRotated</key><true/></dict>",
                    meta("t.png", 3)));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("f0.plist"));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("f3.plist"));

    SpriteFrame* zero = cache()->spriteFrameByName("zero");
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->rect(), (Rect{2, 3, 10, 12}));
    EXPECT_FALSE(zero->isRotated());
    EXPECT_EQ(zero->offset(), (Vec2{1.5f, -2}));
    // The sheet gives the original height as -16; the sign is dropped.
    EXPECT_EQ(zero->originalSize(), (Size{14, 16}));

    SpriteFrame* three = cache()->spriteFrameByName("three");
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->rect(), (Rect{30, 1, 8, 30}));
    EXPECT_TRUE(three->isRotated());
    EXPECT_EQ(three->offset(), (Vec2{-1, 2}));
    EXPECT_EQ(three->originalSize(), (Size{10, 34}));
    // The same object, not an equal copy: an alias is a second name for one frame.
    EXPECT_EQ(cache()->spriteFrameByName("alias"), three);
}

TEST_F(SpriteFrameCacheTest, FindsTheTextureByMetadataOrByTheSheetName) {
    texture("packed.png", 8, 8);
    texture("plain_named.png", 8, 8);
    texture("given.png", 8, 8);
    const std::string one = frame2("f", "{{0,0},{8,8}}");
    struct Case {
        const char* plist;
        std::string metadata;
        const char* explicitTexture;
        const char* expectedTexture;
    };
    // In order: the texture named in the metadata, the same under the other key, no name at all so
    // that plain_named.plist leads to plain_named.png, and a texture passed by the caller, which
    // beats the metadata.
    const Case cases[] = {
        {"a.plist", meta("packed.png"), nullptr, "packed.png"},
        {"b.plist", "<key>realTextureFileName</key><string>packed.png</string>", nullptr,
         "packed.png"},
        {"plain_named.plist", "<key>format</key><integer>2</integer>", nullptr, "plain_named.png"},
        {"c.plist", meta("packed.png"), "given.png", "given.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plist);
        dir.write(c.plist, sheet(one, c.metadata));
        ASSERT_TRUE(c.explicitTexture ? cache()->addSpriteFramesWithFile(c.plist, c.explicitTexture)
                                      : cache()->addSpriteFramesWithFile(c.plist));
        ASSERT_NE(cache()->spriteFrameByName("f"), nullptr);
        // All the sheets call their frame "f", so this also shows that a newly loaded sheet
        // replaces an earlier frame of that name.
        EXPECT_EQ(cache()->spriteFrameByName("f")->texture()->key(), c.expectedTexture);
    }
}

TEST_F(SpriteFrameCacheTest, TextureIsTakenFromBesideTheSheet) {
    // The first search path holds a different picture of the same name.
    texture("tools.png", 1, 1);
    ScratchDir sheetDir;
    // A plain search for tools.png would meet the 1 x 1 picture in the first directory. The sheet
    // exists just in the second, next to the 4 x 4 one, so the width tells which was loaded.
    FileUtils::getInstance()->setSearchPaths({dir.dir(), sheetDir.dir()});
    sheetDir.write("only_here.plist", sheet(frame2("f", "{{0,0},{4,4}}"), meta("tools.png")));
    ASSERT_TRUE(
        Image::savePNG(sheetDir.file("tools.png"), 4, 4, std::vector<std::uint8_t>(64, 9), true));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("only_here.plist"));
    EXPECT_EQ(cache()->spriteFrameByName("f")->texture()->pixelsWide(), 4);
}

TEST_F(SpriteFrameCacheTest, MalformedSheetAddsNothingAndSaysWhy) {
    texture("t.png", 64, 32);
    const std::string good = frame2("good", "{{0,0},{8,8}}");
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // Where a frame is at fault, a good one stands before it, so a loader that stored frames as it
    // read them would be caught. The cut at 120 characters ends inside the first entry and leaves
    // its tags open. The rect at x 60 reaches 60 + 8 = 68 in a texture 64 wide; the rotated 40 x
    // 10 needs a height of 40 where there are 32.
    const Case cases[] = {
        {"bad XML", sheet(good, meta("t.png")).substr(0, 120), "bad XML"},
        {"no frames",
         "<plist><dict><key>metadata</key><dict>" + meta("t.png") + "</dict></dict></plist>",
         "no frames"},
        {"unparsable rect", sheet(good + frame2("bad", "{{0,0},{8}}"), meta("t.png")),
         "frame \"bad\": frame \"{{0,0},{8}}\""},
        {"letters in a rect", sheet(good + frame2("bad", "{{0,0},{8,x}}"), meta("t.png")),
         "frame \"bad\""},
        {"frame without rect",
         sheet(good + "<key>bad</key><dict><key>frame</key><integer>3</integer></dict>",
               meta("t.png")),
         "frame \"bad\""},
        {"empty rect", sheet(good + frame2("bad", "{{0,0},{0,8}}"), meta("t.png")),
         "frame \"bad\""},
        {"rect outside the texture", sheet(good + frame2("bad", "{{60,0},{8,8}}"), meta("t.png")),
         "frame \"bad\" lies outside the 64 x 32 texture"},
        {"fits only unrotated", sheet(good + frame2("bad", "{{0,0},{40,10}}", true), meta("t.png")),
         "frame \"bad\" lies outside"},
        {"unknown format", sheet(good, meta("t.png", 7)), "unknown format"},
        {"missing texture", sheet(good, meta("gone.png")), "texture \"gone.png\""},
        {"damaged texture", sheet(good, meta("damaged.png")), "texture \"damaged.png\""},
    };
    // Begins with the PNG signature but has no image behind it, so the file is found and then
    // fails to decode.
    dir.write("damaged.png", "\x89PNG\r\n\x1a\n....");
    // An earlier sheet's frame of the same name stays as it was.
    dir.write("earlier.plist", sheet(frame2("good", "{{1,1},{2,2}}"), meta("t.png")));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("earlier.plist"));

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("bad.plist", c.text);
        // Cleared for each case, so that the first line below belongs to this load.
        Log::getInstance().clear();
        EXPECT_FALSE(cache()->addSpriteFramesWithFile("bad.plist"));
        EXPECT_EQ(cache()->spriteFrameNames(), std::vector<std::string>{"good"});
        // The bad sheets give "good" the rect {0,0,8,8}. Still finding {1,1,2,2} shows that the
        // failed load did not overwrite it.
        EXPECT_EQ(cache()->spriteFrameByName("good")->rect(), (Rect{1, 1, 2, 2}));
        ASSERT_FALSE(Log::getInstance().lines().empty());
        const std::vector<std::string> lines = Log::getInstance().lines();
        // A missing or damaged texture may be reported by the texture cache first; the sheet's own
        // message is then the second line.
        const std::string& why =
            lines.front().rfind("TextureCache", 0) == 0 ? lines.at(1) : lines.front();
        EXPECT_THAT(why, StartsWith("SpriteFrameCache: cannot load \"bad.plist\": "));
        EXPECT_THAT(why, HasSubstr(c.reason));
    }
    Log::getInstance().clear();
    EXPECT_FALSE(cache()->addSpriteFramesWithFile("absent.plist"));
    EXPECT_EQ(
        Log::getInstance().lines(),
        std::vector<std::string>{"SpriteFrameCache: cannot load \"absent.plist\": no such file"});
}

TEST_F(SpriteFrameCacheTest, RotationLetsAFrameFitThatWouldNotUnrotated) {
    texture("t.png", 64, 32);
    // Turned, the 10 x 40 picture takes up 40 x 10 and fits the 64 x 32 texture; upright, its
    // height of 40 would not.
    dir.write("tall.plist", sheet(frame2("lying", "{{0,0},{10,40}}", true), meta("t.png")));
    EXPECT_TRUE(cache()->addSpriteFramesWithFile("tall.plist"));
}

TEST_F(SpriteFrameCacheTest, MissingFrameGivesNullAndOneLogLine) {
    EXPECT_EQ(cache()->spriteFrameByName("Bridle_princess_side_crown9_ipad.png"), nullptr);
    EXPECT_EQ(
        Log::getInstance().lines(),
        std::vector<std::string>{
            "SpriteFrameCache: no sprite frame named \"Bridle_princess_side_crown9_ipad.png\""});
}

TEST_F(SpriteFrameCacheTest, RemoveUnusedKeepsHeldFramesAndPurgeLeavesThemAlive) {
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/tools.plist"));
    // The RefPtr is a holder outside the cache, which is what must save this frame from the
    // clean-up below.
    RefPtr<SpriteFrame> held = cache()->spriteFrameByName("rotated.png");
    // Must come before the removal: a reference still waiting in the pool would make a frame look
    // used.
    AutoreleasePool::getInstance().drain();

    cache()->removeUnusedSpriteFrames();
    EXPECT_EQ(cache()->spriteFrameNames(), std::vector<std::string>{"rotated.png"});

    // Once the frames are gone the sheet's texture is idle but for the held frame.
    TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_EQ(TextureCache::getInstance()->cachedTextureCount(), 1u);

    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    // cache() makes a new instance after the old one was destroyed, and that one starts empty.
    EXPECT_EQ(cache()->spriteFrameCount(), 0u);
    // One reference is left, the one in held. The frame in turn keeps its texture alive, although
    // the texture cache is gone too.
    EXPECT_EQ(held->referenceCount(), 1u);
    ASSERT_NE(held->texture(), nullptr);
    EXPECT_EQ(held->texture()->pixelsWide(), 64);
}

TEST_F(SpriteFrameCacheTest, AliasesCountAsTheCacheHoldingTheFrame) {
    texture("t.png", 64, 64);
    // The frame is stored under two names. Counting one reference as the cache's own would make
    // the second look like an outside user, and the frame would never be removed.
    dir.write("f3.plist",
              sheet("<key>three</key><dict><key>aliases</key><array><string>alias</string></array>"
                    "<key>textureRect</key><string>{{0,0},{8,8}}</string></dict>",
                    meta("t.png", 3)));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("f3.plist"));
    AutoreleasePool::getInstance().drain();
    cache()->removeUnusedSpriteFrames();
    EXPECT_EQ(cache()->spriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, SingleFramesAndRemovalBySheet) {
    texture("t.png", 16, 16);
    Texture2D* t = TextureCache::getInstance()->addImage("t.png");
    // The frame is created without a name and takes the one it is stored under.
    cache()->addSpriteFrame(SpriteFrame::create(t, {0, 0, 4, 4}), "mine");
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/tools.plist"));
    EXPECT_EQ(cache()->spriteFrameByName("mine")->name(), "mine");

    // Taken out first, so the removal by sheet meets a name that is no longer there. "mine" comes
    // from no sheet and must survive both.
    cache()->removeSpriteFrameByName("plain.png");
    cache()->removeSpriteFramesFromFile("sheets/tools.plist");
    EXPECT_EQ(cache()->spriteFrameNames(), std::vector<std::string>{"mine"});
    cache()->removeSpriteFrames();
    EXPECT_EQ(cache()->spriteFrameCount(), 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A trimmed sheet's frames and texture go, and every frame is there again when looked up.
TEST_F(SpriteFrameCacheTest, TrimmedIdleSheetsGoAndAreReadBackWhenLookedUp) {
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/tools.plist"));
    const Rect rect = cache()->spriteFrameByName("rotated.png")->rect();
    AutoreleasePool::getInstance().drain();

    EXPECT_EQ(cache()->trimIdleSheets(), 3u);
    EXPECT_EQ(cache()->spriteFrameCount(), 0u);
    TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_EQ(TextureCache::getInstance()->cachedTextureCount(), 0u) << "the sheet's texture went";

    Log::getInstance().clear();
    SpriteFrame* again = cache()->spriteFrameByName("rotated.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->rect(), rect);
    EXPECT_EQ(cache()->spriteFrameNames(),
              (std::vector<std::string>{"plain.png", "rotated.png", "trimmed.png"}));
    EXPECT_EQ(Log::getInstance().lines(), std::vector<std::string>{}) << "nothing was missing";
    // Read back, it is an ordinary sheet again: nothing holds its frames, so it can go again.
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(cache()->trimIdleSheets(), 3u);
}

TEST_F(SpriteFrameCacheTest, ASheetWithAFrameShownIsNotTrimmed) {
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/tools.plist"));
    RefPtr<SpriteFrame> shown = cache()->spriteFrameByName("plain.png");
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(cache()->trimIdleSheets(), 0u);
    EXPECT_EQ(cache()->spriteFrameCount(), 3u);
}

// Trimmed or not, a sheet of an earlier scene that nothing shows is gone after the scene
// changes; a trimmed one is not read back for the scenes after its own.
TEST_F(SpriteFrameCacheTest, ScenesAfterTheTrimmedSheetsOwnFindWhatTheyWouldUntrimmed) {
    for (const bool trim : {false, true}) {
        SCOPED_TRACE(trim ? "trimmed" : "untrimmed");
        SpriteFrameCache::destroyInstance();
        ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/tools.plist"));
        AutoreleasePool::getInstance().drain();
        if (trim) cache()->trimIdleSheets();
        cache()->dropSheetsOfEarlierScenes();  // the scene that added it comes in
        EXPECT_NE(cache()->spriteFrameByName("plain.png"), nullptr) << "its own scene finds it";
        AutoreleasePool::getInstance().drain();
        if (trim) cache()->trimIdleSheets();
        cache()->dropSheetsOfEarlierScenes();  // the next one comes in
        EXPECT_EQ(cache()->spriteFrameByName("plain.png"), nullptr);
    }
}

}  // namespace
}  // namespace engine
