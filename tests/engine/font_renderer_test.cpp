/*
 * Checks how text is measured and drawn into textures: finding the font by name, sizes, UTF-8,
 * where the ink lands, and what comes back when there is nothing to draw or no font. Each test has
 * its own `FontRenderer` and an empty assets folder as the only search path, so "Arial" means the
 * fallback font until a test puts a file there. Rendered textures are autoreleased and used here
 * as bare pointers, which is why the pool is drained only in tear-down.
 */
#include "engine/assets/FontRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/assets/FileUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "tests/engine/ScratchDir.h"

namespace engine {
namespace {

using testing::ScratchDir;

class FontRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FileUtils::getInstance()->setSearchPaths({assets.dir()});
        Log::getInstance().clear();
        if (fonts.fontPathFor("Arial").empty()) GTEST_SKIP() << "Liberation Sans is not installed";
    }
    void TearDown() override {
        // GoogleTest runs this after a skipped set-up too, so the shared search paths are emptied
        // in that case as well.
        AutoreleasePool::getInstance().drain();
        FileUtils::getInstance()->setSearchPaths({});
    }

    // The rows [first, last] that hold any ink.
    static std::pair<int, int> inkedRows(const Texture2D& t) {
        // Both stay -1 when nothing is inked, so callers check for that before they compare rows.
        // Alpha is the fourth byte of a pixel: in a texture 10 wide, column 2 of row 1 has it at
        // (1 * 10 + 2) * 4 + 3 = 51.
        int first = -1, last = -1;
        for (int y = 0; y < t.pixelsHigh(); ++y)
            for (int x = 0; x < t.pixelsWide(); ++x)
                if (t.rgba()[(static_cast<std::size_t>(y) * t.pixelsWide() + x) * 4 + 3] > 0) {
                    if (first < 0) first = y;
                    last = y;
                }
        return {first, last};
    }

    ScratchDir assets;
    FontRenderer fonts;
};

TEST_F(FontRendererTest, ArialComesFromTheAssetsOrElseLiberationSans) {
    EXPECT_EQ(fonts.fontPathFor("Arial"), fonts.fallbackFontPath());
    // A copy of the fallback itself, so no other font is needed and only the path tells the two
    // apart.
    std::filesystem::copy_file(fonts.fallbackFontPath(), assets.file("Arial.ttf"));
    FileUtils::getInstance()->purgeCachedEntries();
    EXPECT_EQ(fonts.fontPathFor("Arial"), assets.file("Arial.ttf"));
    EXPECT_EQ(fonts.fontPathFor("Arial.ttf"), assets.file("Arial.ttf"));
}

TEST_F(FontRendererTest, RenderedTextureIsExactlyTheMeasuredSize) {
    // Besides one and two lines and a fractional size there is a lone space: it has no ink and
    // must still give a texture as large as measured.
    const struct {
        const char* text;
        float size;
    } cases[] = {
        {"sorry your hair is too short", 25},
        {"A", 12},
        {"two\nlines here", 20},
        {"Wide WAVE", 33.5f},
        {" ", 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Size measured = fonts.measure(c.text, "Arial", c.size);
        Texture2D* t = fonts.render(c.text, "Arial", c.size);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->contentSize(), measured);
        EXPECT_TRUE(t->hasPremultipliedAlpha());
        // The pool holds the reference, so a caller that wants the texture past the next drain has
        // to retain it.
        EXPECT_TRUE(AutoreleasePool::getInstance().contains(t));
    }
}

TEST_F(FontRendererTest, HeightIsTheLineHeightPerLineAndWidthFollowsTheSize) {
    const Size one = fonts.measure("Hello", "Arial", 25);
    // Liberation Sans's line height is about 1.15 em.
    EXPECT_GE(one.height, 25.0f);
    EXPECT_LE(one.height, 25.0f * 1.3f);
    // Exactly double: there is no extra gap between lines.
    EXPECT_EQ(fonts.measure("Hello\nHi", "Arial", 25).height, 2 * one.height);
    EXPECT_EQ(fonts.measure("Hello\nHi", "Arial", 25).width, one.width) << "the widest line";
    // The g reaches below the baseline and nothing in "Hello" does, yet the height is the same.
    EXPECT_EQ(fonts.measure("Hg", "Arial", 25).height, one.height) << "height is not ink";

    const Size twice = fonts.measure("Hello", "Arial", 50);
    // A few pixels are allowed, as glyphs fitted to the pixels at each size need not double
    // exactly.
    EXPECT_NEAR(twice.width, 2 * one.width, 3.0f);
    EXPECT_GT(fonts.measure("Hello, world", "Arial", 25).width, one.width);
}

TEST_F(FontRendererTest, TextIsReadAsUtf8) {
    // One glyph each, as wide as its plain letter, not two for the two bytes.
    EXPECT_EQ(fonts.measure("\xC3\xBC", "Arial", 30).width, fonts.measure("u", "Arial", 30).width);
    // Five bytes but three letters: an accented e, a plain t and the accented e again.
    EXPECT_EQ(fonts.measure("\xC3\xA9t\xC3\xA9", "Arial", 30).width,
              fonts.measure("ete", "Arial", 30).width);
    // Broken sequences are drawn as something, not skipped over or read past the end.
    EXPECT_GT(fonts.measure("a\xC3", "Arial", 30).width, fonts.measure("a", "Arial", 30).width);
}

TEST_F(FontRendererTest, WhitePremultipliedInkSitsOnTheBaselineTopDown) {
    // One mark has its ink only at the foot of the line and the other only near the top, so a
    // texture stored upside down would fail both checks below.
    Texture2D* dot = fonts.render(".", "Arial", 40);
    Texture2D* quote = fonts.render("'", "Arial", 40);
    ASSERT_NE(dot, nullptr);
    ASSERT_NE(quote, nullptr);
    const auto [dotTop, dotBottom] = inkedRows(*dot);
    const auto [quoteTop, quoteBottom] = inkedRows(*quote);
    ASSERT_GE(dotTop, 0);
    ASSERT_GE(quoteTop, 0);
    const int h = dot->pixelsHigh();
    EXPECT_GT(dotTop, h / 2) << "a full stop is low in the line";
    EXPECT_LT(quoteBottom, h / 2) << "an apostrophe is high in the line";

    for (std::size_t i = 0; i < dot->rgba().size(); i += 4) {
        const auto* px = &dot->rgba()[i];
        // White times alpha is the alpha itself: at an alpha of 128 all four bytes have to be 128.
        ASSERT_TRUE(px[0] == px[3] && px[1] == px[3] && px[2] == px[3]) << "pixel " << i / 4;
    }
}

TEST_F(FontRendererTest, NothingToDrawGivesNullAndZeroSize) {
    EXPECT_EQ(fonts.render("", "Arial", 20), nullptr);
    EXPECT_EQ(fonts.measure("", "Arial", 20), (Size{0, 0}));
    EXPECT_EQ(fonts.render("abc", "Arial", 0), nullptr);
    // Empty text and a size of 0 count as ordinary input, so neither is worth a line in the log.
    EXPECT_TRUE(Log::getInstance().lines().empty());
}

TEST_F(FontRendererTest, NoFontAtAllLogsAndGivesZeroSize) {
    // The assets folder has no Arial either, so the look-up runs out of places to try.
    fonts.setFallbackFontPath(assets.file("no-such-font.ttf"));
    EXPECT_EQ(fonts.measure("abc", "Arial", 20), (Size{0, 0}));
    // Compared before `render` is called, so the test does not settle whether rendering logs the
    // same again.
    EXPECT_EQ(Log::getInstance().lines(),
              std::vector<std::string>{"FontRenderer: no font file for \"Arial\""});
    EXPECT_EQ(fonts.render("abc", "Arial", 20), nullptr);

    // Here a file is found but cannot be used, a different failure: the line gives the path of the
    // file and not the name that was asked for.
    assets.write("Broken.ttf", "not a font");
    Log::getInstance().clear();
    EXPECT_EQ(fonts.measure("abc", "Broken", 20), (Size{0, 0}));
    EXPECT_EQ(Log::getInstance().lines(),
              std::vector<std::string>{"FontRenderer: cannot open font \"" +
                                       assets.file("Broken.ttf") + "\""});
}

}  // namespace
}  // namespace engine
