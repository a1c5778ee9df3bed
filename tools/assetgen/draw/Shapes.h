// Drawing primitives every routine builds on: paths, outlines and gradient fills.
#pragma once

#include <cairo.h>

#include "../Params.h"

// Drawing primitives every routine builds on. Paths are built in whatever space the caller set
// up (often design points, see Canvas::placeAt); nothing here changes the transform for good.
namespace assetgen::draw {

void setColor(cairo_t* cr, const Rgba& c);
// Strokes the current path in `c`, `w` wide.
void stroke(cairo_t* cr, const Rgba& c, double w);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double turnDegrees = 0);
// A heart with its point at the bottom in a y-down space (flip `up` for y-up design points).
void heartPath(cairo_t* cr, double cx, double cy, double size, bool yUp = false);
// A puffy cloud of overlapping circles inside the w × h box centred on (cx, cy).
void cloudPath(cairo_t* cr, double cx, double cy, double w, double h);

// Fills the current path with `fill` and strokes it with a soft darker outline.
void fillAndOutline(cairo_t* cr, const Rgba& fill, const Rgba& outline, double width);
// Fills the current path with a vertical gradient between the two y values.
void fillVertical(cairo_t* cr, double y0, const Rgba& c0, double y1, const Rgba& c1,
                  bool preserve = false);
// Fills the current path with a radial gradient around (cx, cy).
void fillRadial(cairo_t* cr, double cx, double cy, double r, const Rgba& inner, const Rgba& outer,
                bool preserve = false);
// A thick rounded rod from (x0, y0) to (x1, y1) with a darker edge and a shine: handles, arms.
void rod(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgba& c);
// A four-pointed twinkle.
void sparkle(cairo_t* cr, double x, double y, double r, const Rgba& c);
// A soft round glow that fades to nothing at radius r.
void glow(cairo_t* cr, double x, double y, double r, const Rgba& c);

// Deterministic pseudo-random numbers for scattered details (stars, freckles of dust).
class Dice {
  public:
    explicit Dice(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    double uniform();  // 0 … 1
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

  private:
    unsigned state_;
};

}  // namespace assetgen::draw
