// Lays every picture of a folder into a labelled grid over a checkerboard for review.
#include "ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "ImageIO.h"
#include "Manifest.h"
#include "draw/Shapes.h"
#include "draw/Text.h"

namespace assetgen {

namespace {

// Cairo wants each pixel as one native 32-bit word with colours multiplied by alpha, so red 200 at
// alpha 128 is stored as 100. The flush before and the mark_dirty after are required around direct
// pixel access. The caller owns the surface and must destroy it.
cairo_surface_t* toSurface(const Image& im) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, im.width, im.height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < im.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < im.width; ++x) {
            const uint8_t* p = &im.rgba[(static_cast<size_t>(y) * im.width + x) * 4];
            uint32_t a = p[3];
            uint32_t r = p[0] * a / 255, g = p[1] * a / 255, b = p[2] * a / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

}  // namespace

int writeContactSheet(const std::string& assetDir, const std::string& outPng, int columns) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(assetDir)) {
        std::string n = e.path().filename().string();
        // kindOf throws for a name whose ending it does not know. Catching that here skips the
        // file instead of ending the whole sheet.
        try {
            AssetKind k = kindOf(n);
            if (k == AssetKind::Png || k == AssetKind::Jpeg) names.push_back(n);
        } catch (const std::exception&) {
        }
    }
    // A directory is listed in no specified order, so sorting keeps the grid the same from run to
    // run.
    std::sort(names.begin(), names.end());
    const int cell = 150, caption = 30;
    // Rounds up: 21 names in 10 columns give (21 + 9) / 10 = 3 rows. The column count must be at
    // least 1, and an empty folder still gets one row's height.
    int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * cell,
                                                        std::max(1, rows) * (cell + caption));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.24);
    cairo_paint(cr);
    int placed = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        Image im;
        // The cell comes from i and not from placed, so a picture that fails to decode leaves its
        // cell empty and is not counted.
        if (!decodeImage(readFile(assetDir + "/" + names[i]), im)) continue;
        const size_t column = i % columns, row = i / columns;
        double x0 = static_cast<double>(column) * cell;
        double y0 = static_cast<double>(row) * (cell + caption);
        for (int cy = 0; cy < (cell - 8) / 10; ++cy)
            for (int cx = 0; cx < (cell - 8) / 10; ++cx) {
                double v = ((cx + cy) % 2) ? 0.55 : 0.45;
                cairo_set_source_rgb(cr, v, v, v);
                cairo_rectangle(cr, x0 + 4 + cx * 10, y0 + 4 + cy * 10, 10, 10);
                cairo_fill(cr);
            }
        // The cap at 1 keeps small pictures at their own size. A 284x100 picture gets k = 142 /
        // 284 = 0.5, is drawn 142x50, and is centred with 46 pixels above it.
        double k = std::min(1.0, std::min((cell - 8.0) / im.width, (cell - 8.0) / im.height));
        cairo_surface_t* pic = toSurface(im);
        cairo_save(cr);
        cairo_translate(cr, x0 + 4 + (cell - 8 - im.width * k) / 2,
                        y0 + 4 + (cell - 8 - im.height * k) / 2);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, pic, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(pic);
        std::string size = std::to_string(im.width) + "x" + std::to_string(im.height);
        std::string name = names[i].size() > 28 ? names[i].substr(0, 27) + "~" : names[i];
        draw::label(cr, name, x0 + cell / 2.0, y0 + cell + 8, 10, Rgba(1, 1, 1), {}, 0, false);
        draw::label(cr, size, x0 + cell / 2.0, y0 + cell + 21, 9, Rgba(0.7, 0.8, 1), {}, 0, false);
        ++placed;
    }
    cairo_destroy(cr);
    // The status is kept rather than thrown at once, so that the sheet is freed on failure too.
    cairo_status_t status = cairo_surface_write_to_png(sheet, outPng.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + outPng);
    return placed;
}

}  // namespace assetgen
