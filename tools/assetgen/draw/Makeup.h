// The routines for the make-up studio's layers, swatches and brushes.
#pragma once

#include "../Canvas.h"
#include "../Manifest.h"

// The make-up studio's layers, swatches and brushes. Swatches show the colour their tap gives
// ("tint"); layers the game tints are drawn pale.
namespace assetgen::draw {

void earringsOnFace(Canvas& c, const AssetSpec& a);  // "variant" 1 (none) … 6
void makeupHair(Canvas& c, const AssetSpec& a);      // "style" 1 … 5, pale for the tint
void makeupCrown(Canvas& c, const AssetSpec& a);     // "variant" 1 (a hair band) … 5

void blushSwatch(Canvas& c, const AssetSpec& a);  // "picked" marks the chosen one
void blushBrush(Canvas& c, const AssetSpec& a);
void lipstick(Canvas& c, const AssetSpec& a);
void shadowSwatch(Canvas& c, const AssetSpec& a);
void shadowPen(Canvas& c, const AssetSpec& a);
void browSwatch(Canvas& c, const AssetSpec& a);
void browBrush(Canvas& c, const AssetSpec& a);
void linerPen(Canvas& c, const AssetSpec& a);
void eyeSwatch(Canvas& c, const AssetSpec& a);
void hairSwatch(Canvas& c, const AssetSpec& a);  // the style, pale: the game tints the button
void hairLock(Canvas& c, const AssetSpec& a);    // a lock of hair in the swatch's colour
void mascara(Canvas& c, const AssetSpec& a);     // wand tip on the lash probe ("probe")
void earringThumb(Canvas& c, const AssetSpec& a);
void crownThumb(Canvas& c, const AssetSpec& a);

// One earring of `variant` hanging from (x, y), `s` times its studio size; shared with the
// dress-up room.
void earring(cairo_t* cr, double x, double y, double s, int variant);
// A crown or band of `variant` across the top of a head `width` wide, centred on (x, y).
void tiara(cairo_t* cr, double x, double y, double width, int variant);

}  // namespace assetgen::draw
