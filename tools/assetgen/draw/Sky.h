// The routines for the skies, clouds, moon, star and the full-window title pictures.
#pragma once

#include "../Canvas.h"
#include "../Manifest.h"

// Skies, clouds and the full-window title pictures.
namespace assetgen::draw {

void nightSky(Canvas& c, const AssetSpec& a);     // main menu and section selection
void starOverlay(Canvas& c, const AssetSpec& a);  // the pulsing star, full window
void moon(Canvas& c, const AssetSpec& a);         // the blinking moon, full window ("eyes")
void cloud(Canvas& c, const AssetSpec& a);        // one puffy cloud ("shade")
void daySky(Canvas& c, const AssetSpec& a);       // seen through the salon and wardrobe windows
void splash(Canvas& c, const AssetSpec& a);       // the publisher's picture
void loading(Canvas& c, const AssetSpec& a);      // the loading screen's picture

}  // namespace assetgen::draw
