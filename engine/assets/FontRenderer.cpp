#include "engine/assets/FontRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Utf8.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr const char* kLiberationSans =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

bool endsWith(const std::string& s, const char* suffix) {
    const std::string tail(suffix);
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

long ceil26_6(FT_Pos v) {
    return static_cast<long>((v + 63) >> 6);
}
}  // namespace

// The FreeType library and one open face per font file, for the renderer's lifetime.
struct FontRenderer::Faces {
    FT_Library library = nullptr;
    std::map<std::string, FT_Face> byPath;

    Faces() {
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    }
    ~Faces() {
        for (auto& entry : byPath) FT_Done_Face(entry.second);
        if (library) FT_Done_FreeType(library);
    }
    FT_Face open(const std::string& path) {
        if (auto it = byPath.find(path); it != byPath.end()) return it->second;
        FT_Face face = nullptr;
        if (!library || FT_New_Face(library, path.c_str(), 0, &face) != 0) return nullptr;
        byPath.emplace(path, face);
        return face;
    }
};

struct FontRenderer::Layout {
    struct Glyph {
        FT_UInt index;
        FT_Pos x;  // pen position, 26.6
        int line;
    };
    FT_Face face = nullptr;
    std::vector<Glyph> glyphs;
    int width = 0;
    int height = 0;
    int lineHeight = 0;
    int ascender = 0;
};

FontRenderer& FontRenderer::shared() {
    static FontRenderer instance;
    return instance;
}

FontRenderer::FontRenderer() : faces_(std::make_unique<Faces>()), fallbackPath_(kLiberationSans) {}

FontRenderer::~FontRenderer() = default;

std::string FontRenderer::fontPathFor(const std::string& fontName) {
    FileUtils* fu = FileUtils::sharedFileUtils();
    if (!fontName.empty()) {
        const bool hasExtension = endsWith(fontName, ".ttf") || endsWith(fontName, ".otf");
        std::string path = fu->fullPathForFilename(hasExtension ? fontName : fontName + ".ttf");
        if (!path.empty() && fu->isFileExist(path)) return path;
    }
    if (!fallbackPath_.empty() && fu->isFileExist(fallbackPath_)) return fallbackPath_;
    return {};
}

bool FontRenderer::layout(const std::string& text, const std::string& fontName, float fontSize,
                          Layout& out) {
    if (text.empty() || !(fontSize > 0)) return false;
    const std::string path = fontPathFor(fontName);
    FT_Face face = path.empty() ? nullptr : faces_->open(path);
    if (!face) {
        if (path.empty())
            log("FontRenderer: no font file for \"%s\"", fontName.c_str());
        else
            log("FontRenderer: cannot open font \"%s\"", path.c_str());
        return false;
    }
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(fontSize * 64.0f)), 72, 72) !=
        0)
        return false;

    out.face = face;
    out.lineHeight = static_cast<int>(ceil26_6(face->size->metrics.height));
    out.ascender = static_cast<int>(ceil26_6(face->size->metrics.ascender));
    const bool kerning = FT_HAS_KERNING(face);
    int line = 0;
    FT_Pos pen = 0, widest = 0;
    FT_UInt previous = 0;
    for (char32_t cp : decodeUtf8(text)) {
        if (cp == U'\n') {
            widest = std::max(widest, pen);
            pen = 0;
            previous = 0;
            ++line;
            continue;
        }
        const FT_UInt index = FT_Get_Char_Index(face, cp);
        if (kerning && previous && index) {
            FT_Vector delta{};
            if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &delta) == 0)
                pen += delta.x;
        }
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) continue;
        out.glyphs.push_back({index, pen, line});
        pen += face->glyph->advance.x;
        previous = index;
    }
    widest = std::max(widest, pen);
    out.width = static_cast<int>(ceil26_6(widest));
    out.height = out.lineHeight * (line + 1);
    return true;
}

Size FontRenderer::measure(const std::string& text, const std::string& fontName, float fontSize) {
    Layout l;
    if (!layout(text, fontName, fontSize, l)) return {};
    return {static_cast<float>(l.width), static_cast<float>(l.height)};
}

Texture2D* FontRenderer::render(const std::string& text, const std::string& fontName,
                                float fontSize) {
    Layout l;
    if (!layout(text, fontName, fontSize, l) || l.width <= 0 || l.height <= 0) return nullptr;
    const int w = l.width, h = l.height;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
    for (const auto& g : l.glyphs) {
        if (FT_Load_Glyph(l.face, g.index, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = l.face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
        const int left = static_cast<int>(g.x >> 6) + slot->bitmap_left;
        const int top = g.line * l.lineHeight + l.ascender - slot->bitmap_top;
        for (unsigned row = 0; row < bm.rows; ++row) {
            const int y = top + static_cast<int>(row);
            if (y < 0 || y >= h) continue;
            const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
            for (unsigned col = 0; col < bm.width; ++col) {
                const int x = left + static_cast<int>(col);
                if (x < 0 || x >= w) continue;
                std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                const std::uint8_t a = std::max(px[3], src[col]);
                px[0] = px[1] = px[2] = px[3] = a;  // white, premultiplied
            }
        }
    }
    return Texture2D::createWithRGBA(w, h, std::move(rgba), true);
}

}  // namespace engine
