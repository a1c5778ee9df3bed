// The canvas's cairo surface, its placing in design points, and its pixels as straight RGBA.
#include "Canvas.h"

#include <cstddef>

namespace assetgen {

// The context is created from surface_, so surface_ must stay declared before cr_ in the class:
// members are initialised in declaration order.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Starting from the identity keeps repeated calls from adding up. Cairo applies the last transform
// first: the point is taken relative to (x, y), divided by scale with y flipped, then moved to the
// middle. On a 100x50 canvas placed at (200, 300) with scale 2, point (210, 300) lands on pixel
// (55, 25).
void Canvas::placeAt(double x, double y, double scale) {
    cairo_identity_matrix(cr_);
    cairo_translate(cr_, width_ / 2.0, height_ / 2.0);
    cairo_scale(cr_, 1.0 / scale, -1.0 / scale);
    cairo_translate(cr_, -x, -y);
}

std::vector<uint8_t> Canvas::rgba() const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint8_t* dst = out.data() + static_cast<size_t>(y) * width_ * 4;
        for (int x = 0; x < width_; ++x) {
            uint32_t p = row[x];
            unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // Cairo stores colours multiplied by alpha; this divides it out with rounding, so 64
            // at alpha 128 becomes 128. Alpha 0 must be skipped, as it would divide by zero.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            dst[4 * x + 0] = static_cast<uint8_t>(r > 255 ? 255 : r);
            dst[4 * x + 1] = static_cast<uint8_t>(g > 255 ? 255 : g);
            dst[4 * x + 2] = static_cast<uint8_t>(b > 255 ? 255 : b);
            dst[4 * x + 3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

}  // namespace assetgen
