// loadFonts, releaseFonts and label: the button lettering in Liberation Sans.
#pragma once

#include <cairo.h>

#include <string>

#include "../Params.h"

namespace assetgen::draw {

// Loads the font the generator writes on buttons with (the same Liberation Sans the game uses),
// and its bold sister beside it when there is one. Call before drawing, from one thread.
void loadFonts(const std::string& regularPath);
// Lets go of the fonts and cairo's caches; call once all drawing has finished.
void releaseFonts();

// Writes `text` centred on (x, y) of the current space, upright whatever that space's y direction,
// `size` pixels high, with a round outline when outlineWidth > 0.
void label(cairo_t* cr, const std::string& text, double x, double y, double size, const Rgba& fill,
           const Rgba& outline = {}, double outlineWidth = 0, bool bold = true);

}  // namespace assetgen::draw
