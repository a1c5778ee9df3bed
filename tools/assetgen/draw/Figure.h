// The routines for the princess from head to toe: gown, arms and the main menu's princess.
#pragma once

#include <cairo.h>

#include "../Canvas.h"
#include "../Manifest.h"
#include "Princess.h"

// The princess from head to toe.
namespace assetgen::draw {

// Her gown: a fitted bodice from the shoulders to the waist and a bell skirt to the ankles.
// `variant` 1 … 5 changes colour and trim.
void gown(cairo_t* cr, double cx, double shoulderY, double waistY, double hemY, double scale,
          int variant);
// Two arms from the shoulders, the hands meeting in front of the waist.
void arms(cairo_t* cr, double cx, double shoulderY, double handY, double scale);

// The main menu's princess, waving her wings in the night ("eyes" open or closed).
void menuPrincess(Canvas& c, const AssetSpec& a);

}  // namespace assetgen::draw
