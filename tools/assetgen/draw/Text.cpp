// Loads the regular and bold fonts once, and writes centred, outlined labels with them.
#include "Text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <stdexcept>

#include "Shapes.h"

namespace assetgen::draw {

namespace {

// Loaded once before the drawing threads start and read-only while they run; cairo serialises
// its own use of each FreeType face.
struct Fonts {
    // Doubles as the "already loaded" mark that loadFonts tests.
    FT_Library library = nullptr;
    // In both arrays index 0 is the regular face and 1 the bold, as label expects.
    FT_Face ft[2] = {nullptr, nullptr};
    cairo_font_face_t* cairo[2] = {nullptr, nullptr};
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

bool exists(const std::string& path) {
    return std::ifstream(path).good();
}

}  // namespace

void loadFonts(const std::string& regularPath) {
    Fonts& f = fonts();
    // A second call changes nothing, even with another path, until releaseFonts clears the
    // library.
    if (f.library) return;
    std::string bold = regularPath;
    size_t at = bold.find("Regular");
    // 7 is the length of "Regular": Sans-Regular.ttf becomes Sans-Bold.ttf.
    if (at != std::string::npos) bold.replace(at, 7, "Bold");
    if (!exists(bold)) bold = regularPath;
    if (FT_Init_FreeType(&f.library)) throw std::runtime_error("FreeType failed to start");
    const std::string paths[2] = {regularPath, bold};
    for (int i = 0; i < 2; ++i) {
        if (FT_New_Face(f.library, paths[i].c_str(), 0, &f.ft[i]))
            throw std::runtime_error("cannot load font " + paths[i]);
        // The cairo face only borrows the FreeType face, so ft[i] has to outlive it.
        f.cairo[i] = cairo_ft_font_face_create_for_ft_face(f.ft[i], 0);
    }
}

void releaseFonts() {
    Fonts& f = fonts();
    for (auto*& c : f.cairo) {
        if (c) cairo_font_face_destroy(c);
        c = nullptr;
    }
    // Cairo's caches can still hold fonts that use the FreeType faces, so they are emptied before
    // those faces are closed, and the library goes last.
    cairo_debug_reset_static_data();
    for (auto*& face : f.ft) {
        if (face) FT_Done_Face(face);
        face = nullptr;
    }
    if (f.library) FT_Done_FreeType(f.library);
    f.library = nullptr;
}

void label(cairo_t* cr, const std::string& text, double x, double y, double size, const Rgba& fill,
           const Rgba& outline, double outlineWidth, bool bold) {
    cairo_font_face_t* face = fonts().cairo[bold ? 1 : 0];
    if (!face) throw std::runtime_error("no font loaded");
    cairo_save(cr);
    // The anchor is turned into device pixels before the matrix is reset; the other way round it
    // would lose its place.
    cairo_user_to_device(cr, &x, &y);
    cairo_identity_matrix(cr);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_new_path(cr);
    // Centres the inked box rather than the baseline: height 20 and y_bearing -20 put the baseline
    // at y + 10.
    cairo_move_to(cr, x - ext.width / 2 - ext.x_bearing, y - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        setColor(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        // Half of the stroke falls inside the letters, where the fill then covers it, so a width
        // of 10 shows about 5.
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace assetgen::draw
