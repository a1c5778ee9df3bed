// icon: the simple button pictures, drawn by name.
#pragma once

#include <cairo.h>

#include <string>

#include "../Params.h"

namespace assetgen::draw {

// A simple picture for a button: "home", "menu", "sound_on", "sound_off", "gear", "scissors",
// "face", "lipstick", "dress", "reset", "close", "left", "right", and the make-up and wardrobe
// categories ("blush", "earrings", "eyebrow", "eye", "lashes", "liner", "shadow", "hair",
// "haircolour", "band", "necklace", "bracelet", "shoes", "wings"). Drawn in a y-down space
// centred on (cx, cy), `size` across. Returns false for a name it does not know.
bool icon(cairo_t* cr, const std::string& name, double cx, double cy, double size, const Rgba& ink);

}  // namespace assetgen::draw
