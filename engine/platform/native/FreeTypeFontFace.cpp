// The font face natively: FreeType loads the outlines and renders the glyphs.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "engine/assets/FontFace.h"

namespace engine {

namespace {

class FreeTypeFace final : public FontFace {
  public:
    FreeTypeFace(FT_Library library, FT_Face face) : library_(library), face_(face) {}
    ~FreeTypeFace() override {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    bool setPixelSize(float size) override {
        return FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(std::lround(size * 64.0f)), 72,
                                72) == 0;
    }
    long lineHeight() const override { return face_->size->metrics.height; }
    long ascender() const override { return face_->size->metrics.ascender; }
    bool hasKerning() const override { return FT_HAS_KERNING(face_); }
    unsigned glyphIndex(char32_t codepoint) const override {
        return FT_Get_Char_Index(face_, codepoint);
    }
    long kerning(unsigned left, unsigned right) const override {
        FT_Vector delta{};
        if (FT_Get_Kerning(face_, left, right, FT_KERNING_DEFAULT, &delta) != 0) return 0;
        return delta.x;
    }
    bool advance(unsigned glyph, long& out) override {
        if (FT_Load_Glyph(face_, glyph, FT_LOAD_DEFAULT) != 0) return false;
        out = face_->glyph->advance.x;
        return true;
    }
    bool render(unsigned glyph, Bitmap& out) override {
        if (FT_Load_Glyph(face_, glyph, FT_LOAD_RENDER) != 0) return false;
        const FT_GlyphSlot slot = face_->glyph;
        if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
        out.left = slot->bitmap_left;
        out.top = slot->bitmap_top;
        out.width = static_cast<int>(slot->bitmap.width);
        out.rows = static_cast<int>(slot->bitmap.rows);
        out.pitch = slot->bitmap.pitch;
        out.pixels = slot->bitmap.buffer;
        return true;
    }

  private:
    FT_Library library_;
    FT_Face face_;
};

}  // namespace

std::unique_ptr<FontFace> openFreeTypeFace(const std::string& path) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(library);
        return nullptr;
    }
    return std::make_unique<FreeTypeFace>(library, face);
}

std::unique_ptr<FontFace> openFontFace(const std::string& path) {
    return openFreeTypeFace(path);
}

}  // namespace engine
