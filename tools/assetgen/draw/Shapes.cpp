// The drawing primitives: ellipses, rounded rectangles, stars, hearts, clouds and gradient fills.
#include "Shapes.h"

#include <cmath>

namespace assetgen::draw {

void setColor(cairo_t* cr, const Rgba& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void stroke(cairo_t* cr, const Rgba& c, double w) {
    setColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

// Traces a unit circle under a translated and scaled matrix. The matrix is restored before the
// caller strokes, so the pen keeps an even width instead of being stretched with the ellipse. Both
// radii must be non-zero, because cairo puts the context into an error state on a scale of 0.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Caps the radius at half the shorter side so opposite corners cannot overlap: a 100 by 20 box
    // asked for 30 gets 10, which gives fully round ends.
    r = std::fmin(r, std::fmin(std::fabs(w), std::fabs(h)) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double turnDegrees) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        // Starts a quarter turn back, so with y pointing down the first outer point is at the top.
        // Five points give ten vertices, 36 degrees apart.
        double a = turnDegrees * kPi / 180 - kPi / 2 + i * kPi / points;
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double size, bool yUp) {
    // The sign d mirrors the heart for canvases whose y axis points up. With size 100 and y down,
    // the tip lies 50 below cy and the notch 27.5 above it.
    double s = size / 2, d = yUp ? -1 : 1;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + d * s);
    cairo_curve_to(cr, cx - 1.6 * s, cy - d * 0.1 * s, cx - 1.0 * s, cy - d * 1.3 * s, cx,
                   cy - d * 0.55 * s);
    cairo_curve_to(cr, cx + 1.0 * s, cy - d * 1.3 * s, cx + 1.6 * s, cy - d * 0.1 * s, cx,
                   cy + d * s);
    cairo_close_path(cr);
}

void cloudPath(cairo_t* cr, double cx, double cy, double w, double h) {
    const double puffs[][3] = {{-0.32, -0.05, 0.3},
                               {-0.1, 0.12, 0.4},
                               {0.17, 0.08, 0.36},
                               {0.34, -0.08, 0.26},
                               {0.0, -0.15, 0.32}};
    // Puff centres and radii are fractions of w and h. The overlapping shapes all wind the same
    // way, so cairo's default fill rule merges them, but a stroke would also draw their inner
    // edges.
    for (const auto& p : puffs) {
        cairo_new_sub_path(cr);
        ellipsePath(cr, cx + p[0] * w, cy + p[1] * h, p[2] * w * 0.55, p[2] * h * 1.05);
    }
    roundedRectPath(cr, cx - 0.38 * w, cy - 0.38 * h, 0.76 * w, 0.4 * h, 0.2 * h);
}

void fillAndOutline(cairo_t* cr, const Rgba& fill, const Rgba& outline, double width) {
    setColor(cr, fill);
    // Keeps the path for the stroke, which straddles the edge and covers half its width of the
    // fill.
    cairo_fill_preserve(cr);
    setColor(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void fillVertical(cairo_t* cr, double y0, const Rgba& c0, double y1, const Rgba& c1,
                  bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, c0.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c1.r, c1.g, c1.b, c1.a);
    cairo_set_source(cr, p);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    // Drops only this function's reference; the context holds its own while the pattern is its
    // source.
    cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, const Rgba& inner, const Rgba& outer,
                bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void rod(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgba& c) {
    // Three strokes stack from widest to narrowest: a width of 10 gives 14, 10 and 3, leaving a 2
    // unit rim on each side.
    for (int pass = 0; pass < 3; ++pass) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        setColor(cr, pass == 0 ? c.lighter(-0.4) : pass == 1 ? c : Rgba(1, 1, 1, 0.35));
        cairo_set_line_width(cr, pass == 0 ? width + 4 : pass == 1 ? width : width * 0.3);
        cairo_stroke(cr);
    }
}

void sparkle(cairo_t* cr, double x, double y, double r, const Rgba& c) {
    glow(cr, x, y, r * 1.2, c.withAlpha(c.a * 0.5));
    starPath(cr, x, y, r, r * 0.22, 4);
    setColor(cr, c);
    cairo_fill(cr);
}

void glow(cairo_t* cr, double x, double y, double r, const Rgba& c) {
    // Clears any pending path, which would otherwise be filled along with the circle.
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    fillRadial(cr, x, y, r, c, c.withAlpha(0));
}

double Dice::uniform() {
    state_ = state_ * 1664525u + 1013904223u;
    // Drops the low eight bits, the least random in this kind of generator. With a 32-bit state
    // the result stays below 1; a state of 0 yields about 0.236.
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
}

}  // namespace assetgen::draw
