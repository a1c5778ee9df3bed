// FontRenderer: font paths, the faces kept open, and laying out, measuring and rendering text.
#include "engine/assets/FontRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/FontFace.h"
#include "engine/assets/Utf8.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
// Turns UTF-8 text into a size or a white texture. Both measure() and render() start from
// layout(), which resolves the name to a file, gets its open face and walks the code points once,
// recording glyph positions and totals, so the two agree on size. Open faces are shared between
// calls, so layout() sets the pixel size before it reads any metric, and render() draws from the
// same face straight afterwards.
constexpr const char* kLiberationSans =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

bool endsWith(const std::string& s, const char* suffix) {
    const std::string tail(suffix);
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Rounds a 26.6 fixed-point value, 64 units to the pixel, up to whole pixels: 64 gives 127 >> 6 =
// 1, 65 gives 128 >> 6 = 2.
long ceil26_6(long v) {
    return (v + 63) >> 6;
}
}  // namespace

// One open face per font file, for the renderer's lifetime.
struct FontRenderer::Faces {
    std::map<std::string, std::unique_ptr<FontFace>> byPath;

    // The map owns the face and nothing here erases entries, so the returned pointer stays valid
    // as long as Faces does. A failed open is not remembered, so the next call tries the file
    // again.
    FontFace* open(const std::string& path) {
        if (auto it = byPath.find(path); it != byPath.end()) return it->second.get();
        std::unique_ptr<FontFace> face = openFontFace(path);
        if (!face) return nullptr;
        return byPath.emplace(path, std::move(face)).first->second.get();
    }
};

struct FontRenderer::Layout {
    struct Glyph {
        unsigned index;
        long x;  // pen position, 26.6
        int line;
    };
    FontFace* face = nullptr;
    std::vector<Glyph> glyphs;
    int width = 0;
    int height = 0;
    int lineHeight = 0;
    int ascender = 0;
};

FontRenderer& FontRenderer::getInstance() {
    static FontRenderer instance;
    return instance;
}

FontRenderer::FontRenderer() : faces_(std::make_unique<Faces>()), fallbackPath_(kLiberationSans) {}

// Defined here because unique_ptr needs the complete Faces type to destroy it, and the header only
// declares it.
FontRenderer::~FontRenderer() = default;

std::string FontRenderer::fontPathFor(const std::string& fontName) {
    FileUtils* fu = FileUtils::getInstance();
    if (!fontName.empty()) {
        // The match is case-sensitive: "Title.TTF" is looked up as "Title.TTF.ttf".
        const bool hasExtension = endsWith(fontName, ".ttf") || endsWith(fontName, ".otf");
        // FreeType opens the file itself: a font inside an archive is copied out first.
        std::string path = fu->localPathForFilename(hasExtension ? fontName : fontName + ".ttf");
        if (!path.empty()) return path;
    }
    if (!fallbackPath_.empty() && fu->isFileExist(fallbackPath_)) return fallbackPath_;
    return {};
}

bool FontRenderer::layout(const std::string& text, const std::string& fontName, float fontSize,
                          Layout& out) {
    // Written as a negated comparison so that a NaN size is refused too; fontSize <= 0 would let
    // it through.
    if (text.empty() || !(fontSize > 0)) return false;
    const std::string path = fontPathFor(fontName);
    FontFace* face = path.empty() ? nullptr : faces_->open(path);
    if (!face) {
        if (path.empty())
            logWarning("FontRenderer: no font file for \"%s\"", fontName.c_str());
        else
            logWarning("FontRenderer: cannot open font \"%s\"", path.c_str());
        return false;
    }
    if (!face->setPixelSize(fontSize)) return false;

    out.face = face;
    out.lineHeight = static_cast<int>(ceil26_6(face->lineHeight()));
    out.ascender = static_cast<int>(ceil26_6(face->ascender()));
    const bool kerning = face->hasKerning();
    int line = 0;
    long pen = 0, widest = 0;
    // Zero means there is no left neighbour to kern against, as at the start of each line.
    unsigned previous = 0;
    for (char32_t cp : decodeUtf8(text)) {
        if (cp == U'\n') {
            widest = std::max(widest, pen);
            pen = 0;
            previous = 0;
            ++line;
            continue;
        }
        const unsigned index = face->glyphIndex(cp);
        // Kerning moves the pen before the glyph is recorded, so it counts in both the glyph's
        // position and the line's width.
        if (kerning && previous && index) pen += face->kerning(previous, index);
        long advance = 0;
        if (!face->advance(index, advance)) continue;
        out.glyphs.push_back({index, pen, line});
        pen += advance;
        previous = index;
    }
    // The last line has no newline to close it, so its width is compared here.
    widest = std::max(widest, pen);
    out.width = static_cast<int>(ceil26_6(widest));
    // A trailing newline adds an empty line: "a\n" is two line heights tall.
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
    // Text of newlines alone lays out with a height but no width, so it is measured yet gives no
    // texture.
    if (!layout(text, fontName, fontSize, l) || l.width <= 0 || l.height <= 0) return nullptr;
    const int w = l.width, h = l.height;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
    for (const auto& g : l.glyphs) {
        FontFace::Bitmap bm;
        if (!l.face->render(g.index, bm)) continue;
        const int left = static_cast<int>(g.x >> 6) + bm.left;
        const int top = g.line * l.lineHeight + l.ascender - bm.top;
        for (int row = 0; row < bm.rows; ++row) {
            const int y = top + row;
            // Glyph bitmaps can reach outside the box built from advances and line heights; those
            // pixels are clipped, not written out of bounds.
            if (y < 0 || y >= h) continue;
            const unsigned char* src = bm.pixels + static_cast<std::ptrdiff_t>(row) * bm.pitch;
            for (int col = 0; col < bm.width; ++col) {
                const int x = left + col;
                if (x < 0 || x >= w) continue;
                std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                // Where neighbouring glyphs overlap, the stronger coverage wins, so a faint edge
                // can't erase a solid stroke.
                const std::uint8_t a = std::max(px[3], src[col]);
                px[0] = px[1] = px[2] = px[3] = a;  // white, premultiplied
            }
        }
    }
    return Texture2D::createWithRGBA(w, h, std::move(rgba), true);
}

}  // namespace engine
