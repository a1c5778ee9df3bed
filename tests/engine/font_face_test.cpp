// The browser draws labels with stb_truetype where the desktop has FreeType; both must lay a
// label out to the same size, glyph for glyph, or the hair salon's notice would sit differently
// in the two.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/assets/FontFace.h"
#include "engine/assets/Utf8.h"

namespace {

// The folder comes from a macro that the build has to define as a string literal.
const std::string kArial = std::string(PELINDRA_ASSETS) + "/Arial.ttf";
// A fixed system path: where the font is not installed, the cases that use it fail at opening and
// are not skipped.
const std::string kLiberation = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

struct Case {
    std::string font;
    float size;
    std::string text;
};

// GoogleTest finds this through the namespace of `Case`, so the two have to stay together. It
// names the font, size and text when a case fails.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.font << " at " << c.size << ": \"" << c.text << '"';
}

class FontFaceMatch : public ::testing::TestWithParam<Case> {};

TEST_P(FontFaceMatch, TrueTypeFaceFitsMetricsAsFreeTypeDoes) {
    const Case& c = GetParam();
    auto freetype = engine::openFreeTypeFace(c.font);
    auto truetype = engine::openTrueTypeFace(c.font);
    ASSERT_TRUE(freetype && truetype) << c.font;
    ASSERT_TRUE(freetype->setPixelSize(c.size));
    ASSERT_TRUE(truetype->setPixelSize(c.size));
    EXPECT_EQ(truetype->lineHeight(), freetype->lineHeight()) << c.size;
    EXPECT_EQ(truetype->ascender(), freetype->ascender()) << c.size;
    ASSERT_EQ(truetype->hasKerning(), freetype->hasKerning());
    // 0 stands for no left neighbour yet. It is also the index of the missing glyph, so no pair is
    // compared after one of those either.
    unsigned previous = 0;
    for (char32_t cp : engine::decodeUtf8(c.text)) {
        const unsigned glyph = freetype->glyphIndex(cp);
        // Both faces have to number the glyphs alike, because from here on FreeType's index is
        // handed to both.
        EXPECT_EQ(truetype->glyphIndex(cp), glyph) << static_cast<unsigned>(cp);
        long ftAdvance = 0, ttAdvance = 0;
        ASSERT_TRUE(freetype->advance(glyph, ftAdvance));
        ASSERT_TRUE(truetype->advance(glyph, ttAdvance));
        // Equal, not just near: a small difference in each glyph would add up along the text and
        // change the width of the label.
        EXPECT_EQ(ttAdvance, ftAdvance)
            << "U+" << std::hex << static_cast<unsigned>(cp) << " at " << c.size;
        // Asking one face is enough, as the two were found to agree on this above.
        if (previous && freetype->hasKerning()) {
            EXPECT_EQ(truetype->kerning(previous, glyph), freetype->kerning(previous, glyph));
        }
        previous = glyph;
    }
}

TEST_P(FontFaceMatch, TrueTypeGlyphsSitWhereFreeTypePutsThem) {
    const Case& c = GetParam();
    auto freetype = engine::openFreeTypeFace(c.font);
    auto truetype = engine::openTrueTypeFace(c.font);
    ASSERT_TRUE(freetype && truetype);
    ASSERT_TRUE(freetype->setPixelSize(c.size) && truetype->setPixelSize(c.size));
    for (char32_t cp : engine::decodeUtf8(c.text)) {
        const unsigned glyph = freetype->glyphIndex(cp);
        engine::FontFace::Bitmap ft, tt;
        ASSERT_TRUE(freetype->render(glyph, ft));
        ASSERT_TRUE(truetype->render(glyph, tt));
        // Hinting moves edges by a pixel, never more.
        EXPECT_NEAR(tt.left, ft.left, 1) << static_cast<unsigned>(cp);
        EXPECT_NEAR(tt.top, ft.top, 1) << static_cast<unsigned>(cp);
        // Twice the tolerance of the position, since the left and right edges may each move by one
        // pixel in opposite directions. The same goes for top and bottom in `rows`.
        EXPECT_NEAR(tt.width, ft.width, 2) << static_cast<unsigned>(cp);
        EXPECT_NEAR(tt.rows, ft.rows, 2) << static_cast<unsigned>(cp);
    }
}

// Takes in every letter of the alphabet, the digits and common punctuation.
const std::string kPangram = "The quick brown fox jumps over the lazy dog 0123456789 ,.;!?'";
// Full of pairs that fonts often draw closer together, such as AV, WA, To and LT, to give the
// kerning comparison something to find.
const std::string kCaps = "AVATAR WAVE To Ty LT Yo";

// Both tests above run on each case. The sizes go from 9 to 64, and 17.5 covers one that is not a
// whole number.
INSTANTIATE_TEST_SUITE_P(Labels, FontFaceMatch,
                         ::testing::Values(Case{kArial, 25, "sorry your hair is too short"},
                                           Case{kArial, 25, kPangram}, Case{kArial, 12, kPangram},
                                           Case{kArial, 17.5f, kCaps}, Case{kArial, 24, kCaps},
                                           Case{kArial, 40, kPangram + kCaps},
                                           Case{kArial, 64, kCaps},
                                           Case{kLiberation, 25, kPangram + kCaps},
                                           Case{kLiberation, 9, kPangram}));

}  // namespace
