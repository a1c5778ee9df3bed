// Labels where FreeType is not to be had (the browser): stb_truetype reads the outlines, and the
// metrics are grid-fitted by FreeType's own rules for a hinted TrueType face, so a label comes
// out exactly as big as FreeType makes it on the desktop: the ascender rounded up and the line
// height rounded to whole pixels, advances rounded at a whole ppem when the font asks for one,
// kerning from the 'kern' table only, rounded too and eased below 25 ppem.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/assets/FontFace.h"

namespace engine {

namespace {

// FreeType's fixed-point helpers: 16.16 multiply and divide, rounding halves away from zero.
long mulFix(long a, long b) {
    const std::int64_t p = static_cast<std::int64_t>(a) * b;
    return static_cast<long>(p >= 0 ? (p + 0x8000) >> 16 : -((-p + 0x8000) >> 16));
}
long divFix(long a, long b) {
    if (b == 0) return 0;
    const bool negative = (a < 0) != (b < 0);
    const std::int64_t ua = std::abs(static_cast<std::int64_t>(a)),
                       ub = std::abs(static_cast<std::int64_t>(b));
    const std::int64_t q = ((ua << 16) + (ub >> 1)) / ub;
    return static_cast<long>(negative ? -q : q);
}
long mulDiv(long a, long b, long c) {
    if (c == 0) return 0;
    const bool negative = (a < 0) != ((b < 0) != (c < 0));
    const std::int64_t ua = std::abs(static_cast<std::int64_t>(a)),
                       ub = std::abs(static_cast<std::int64_t>(b)),
                       uc = std::abs(static_cast<std::int64_t>(c));
    const std::int64_t q = (ua * ub + (uc >> 1)) / uc;
    return static_cast<long>(negative ? -q : q);
}
long pixRound(long v) {
    return (v + 32) & ~63L;
}
int u16(const unsigned char* p) {
    return p[0] * 256 + p[1];
}
int s16(const unsigned char* p) {
    const int v = u16(p);
    return v >= 0x8000 ? v - 0x10000 : v;
}

class TrueTypeFace final : public FontFace {
  public:
    bool open(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (data_.empty()) return false;
        const int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&info_, data_.data(), offset) || !info_.head ||
            !info_.hhea)
            return false;
        const unsigned char* head = data_.data() + info_.head;
        unitsPerEm_ = u16(head + 18);
        integerPpem_ = (u16(head + 16) & 8) != 0;
        if (unitsPerEm_ <= 0) return false;
        // The face's vertical metrics as FreeType picks them: the typographic ones when the font
        // says to use them, the horizontal header's otherwise.
        const unsigned char* hhea = data_.data() + info_.hhea;
        ascender_ = s16(hhea + 4);
        descender_ = s16(hhea + 6);
        long gap = s16(hhea + 8);
        const stbtt_uint32 os2 =
            stbtt__find_table(data_.data(), static_cast<stbtt_uint32>(offset), "OS/2");
        if (os2 && data_.size() >= os2 + 74u && (u16(data_.data() + os2 + 62) & 128)) {
            ascender_ = s16(data_.data() + os2 + 68);
            descender_ = s16(data_.data() + os2 + 70);
            gap = s16(data_.data() + os2 + 72);
        }
        height_ = ascender_ - descender_ + gap;
        return true;
    }

    bool setPixelSize(float size) override {
        const long charSize = std::lround(size * 64.0f);  // 26.6
        if (charSize <= 0) return false;
        ppem_ = (charSize + 32) >> 6;
        // The size's metrics scale by the size asked for; the glyphs by the whole ppem when
        // the font asks for one.
        const long metricsScale = divFix(charSize, unitsPerEm_);
        scale_ = integerPpem_ ? divFix(ppem_ << 6, unitsPerEm_) : metricsScale;
        metricsAscender_ = (mulFix(ascender_, metricsScale) + 63) & ~63L;
        metricsHeight_ = pixRound(mulFix(height_, metricsScale));
        return true;
    }
    long lineHeight() const override { return metricsHeight_; }
    long ascender() const override { return metricsAscender_; }
    bool hasKerning() const override { return info_.kern != 0; }
    unsigned glyphIndex(char32_t codepoint) const override {
        return static_cast<unsigned>(stbtt_FindGlyphIndex(&info_, static_cast<int>(codepoint)));
    }
    long kerning(unsigned left, unsigned right) const override {
        if (!info_.kern) return 0;
        const long units =
            stbtt__GetGlyphKernInfoAdvance(&info_, static_cast<int>(left), static_cast<int>(right));
        const long scaled = mulFix(units, scale_);
        const long eased = ppem_ < 25 ? mulDiv(scaled, ppem_, 25) : scaled;
        return pixRound(eased);
    }
    bool advance(unsigned glyph, long& out) override {
        if (static_cast<int>(glyph) >= info_.numGlyphs) return false;
        int advanceWidth = 0, leftBearing = 0;
        stbtt_GetGlyphHMetrics(&info_, static_cast<int>(glyph), &advanceWidth, &leftBearing);
        out = pixRound(mulFix(advanceWidth, scale_));
        return true;
    }
    bool render(unsigned glyph, Bitmap& out) override {
        if (static_cast<int>(glyph) >= info_.numGlyphs) return false;
        const float scale = static_cast<float>(scale_) / 65536.0f / 64.0f;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info_, static_cast<int>(glyph), scale, scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        out = {};
        out.left = x0;
        out.top = -y0;
        if (w <= 0 || h <= 0) return true;  // a space: nothing to draw
        pixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        stbtt_MakeGlyphBitmap(&info_, pixels_.data(), w, h, w, scale, scale,
                              static_cast<int>(glyph));
        out.width = w;
        out.rows = h;
        out.pitch = w;
        out.pixels = pixels_.data();
        return true;
    }

  private:
    std::vector<unsigned char> data_;
    stbtt_fontinfo info_{};
    int unitsPerEm_ = 0;
    bool integerPpem_ = false;
    long ascender_ = 0, descender_ = 0, height_ = 0;  // font units
    long ppem_ = 0;
    long scale_ = 0;  // font units to 26.6, 16.16
    long metricsAscender_ = 0, metricsHeight_ = 0;
    std::vector<unsigned char> pixels_;
};

}  // namespace

std::unique_ptr<FontFace> openTrueTypeFace(const std::string& path) {
    auto face = std::make_unique<TrueTypeFace>();
    if (!face->open(path)) return nullptr;
    return face;
}

#ifdef PELINDRA_LABELS_STB
std::unique_ptr<FontFace> openFontFace(const std::string& path) {
    return openTrueTypeFace(path);
}
#endif

}  // namespace engine
