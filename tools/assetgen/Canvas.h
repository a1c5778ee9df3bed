// Canvas: the transparent cairo image a routine draws into, in design points when placed.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace assetgen {

// A transparent cairo image the routines draw into.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // From here on the routine draws in the game's design points (origin bottom-left, y up) for a
    // sprite of this size whose centre stands at design point (x, y), drawn at the given scale.
    // Features can then be drawn where the game's positions expect them.
    void placeAt(double x, double y, double scale = 1.0);

    // Straight-alpha RGBA8, rows top-down.
    std::vector<uint8_t> rgba() const;

  private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace assetgen
