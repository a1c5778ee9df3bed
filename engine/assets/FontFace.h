// FontFace: one font file at one pixel size for label layout, and the backends that open one.
#pragma once

#include <memory>
#include <string>

namespace engine {

// One font file at one pixel size, as label layout needs it. Lengths are in 26.6 fixed point
// (1/64 pixel) and grid-fitted as FreeType's default hinting fits them, so every backend lays
// the same text out to the same size.
class FontFace {
  public:
    // A glyph's coverage, 8 bits a pixel, rows top down; left/top place it from the pen.
    struct Bitmap {
        int left = 0;
        int top = 0;
        int width = 0;
        int rows = 0;
        int pitch = 0;
        const unsigned char* pixels = nullptr;
    };

    virtual ~FontFace() = default;
    // False when the face cannot be scaled to the size (pixels per em).
    virtual bool setPixelSize(float size) = 0;
    virtual long lineHeight() const = 0;
    virtual long ascender() const = 0;
    virtual bool hasKerning() const = 0;
    virtual unsigned glyphIndex(char32_t codepoint) const = 0;
    virtual long kerning(unsigned left, unsigned right) const = 0;
    // False when the glyph cannot be loaded.
    virtual bool advance(unsigned glyph, long& out) = 0;
    // Valid until the next call on the face.
    virtual bool render(unsigned glyph, Bitmap& out) = 0;
};

// The backends: FreeType (native builds) and stb_truetype (the browser, which has no FreeType).
std::unique_ptr<FontFace> openFreeTypeFace(const std::string& path);
std::unique_ptr<FontFace> openTrueTypeFace(const std::string& path);
// The backend this build draws labels with.
std::unique_ptr<FontFace> openFontFace(const std::string& path);

}  // namespace engine
