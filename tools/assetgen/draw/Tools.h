// The routines for the tools the player drags, each drawn round the probe the game tests.
#pragma once

#include "../Canvas.h"
#include "../Manifest.h"

// The tools the player drags. Each is drawn in a space centred on the sprite (y up), with its
// working end where the game carries the tool's probe ("probe", "water", "air": x,y from the
// sprite's centre), so that what the player sees touching is what the game tests.
namespace assetgen::draw {

// makeover
void blackheadTool(Canvas& c, const AssetSpec& a);
void tweezers(Canvas& c, const AssetSpec& a);  // "open" 1 or 0
void steamer(Canvas& c, const AssetSpec& a);
void pimpleTool(Canvas& c, const AssetSpec& a);
void pimpleToolSmall(Canvas& c, const AssetSpec& a);
void ironRoll(Canvas& c, const AssetSpec& a);
void plate(Canvas& c, const AssetSpec& a);  // "slices" on it
void filmBlower(Canvas& c, const AssetSpec& a);
void lipMaskTube(Canvas& c, const AssetSpec& a);
void maskBottle(Canvas& c, const AssetSpec& a);
void maskBrush(Canvas& c, const AssetSpec& a);
void towel(Canvas& c, const AssetSpec& a);
void handShower(Canvas& c, const AssetSpec& a);
void cucumber(Canvas& c, const AssetSpec& a);
void clockFace(Canvas& c, const AssetSpec& a);
void clockHand(Canvas& c, const AssetSpec& a);
void waterDrop(Canvas& c, const AssetSpec& a);

}  // namespace assetgen::draw
