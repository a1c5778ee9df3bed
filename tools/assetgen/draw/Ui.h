// The routines for buttons, swatch frames and the interface pieces every scene shares.
#pragma once

#include "../Canvas.h"
#include "../Manifest.h"

// Buttons, swatch frames and the little pieces of interface every scene shares.
namespace assetgen::draw {

// A glossy candy-coloured disc with a white rim and an icon ("icon", "color").
void roundButton(Canvas& c, const AssetSpec& a);
// A rounded pill with a word on it ("text", "color").
void pillButton(Canvas& c, const AssetSpec& a);
// A big framed picture of an activity with its name ("scene", "text", "color").
void levelButton(Canvas& c, const AssetSpec& a);
// A rounded tab with a category icon ("icon").
void categoryButton(Canvas& c, const AssetSpec& a);
// The "nothing" swatch: a crossed-out circle.
void swatchNone(Canvas& c, const AssetSpec& a);
// The app's crown icon (also used as an invisible probe, so it fills its square).
void appIcon(Canvas& c, const AssetSpec& a);
void spark(Canvas& c, const AssetSpec& a);
void starParticle(Canvas& c, const AssetSpec& a);
// The pink shelf along the bottom edge of a full-window picture.
void shelf(Canvas& c, const AssetSpec& a);

// Shared by swatches: the rounded card every swatch sits on.
void swatchCard(cairo_t* cr, double w, double h, bool picked);

}  // namespace assetgen::draw
