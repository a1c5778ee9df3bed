// The routines for the dress-up room's princess, wardrobe layers and side-panel thumbnails.
#pragma once

#include "../Canvas.h"
#include "../Manifest.h"

// The dress-up room: the full-length princess and her wardrobe, every layer a full-window picture
// drawn on one figure (she stands a little left of the middle, her right wrist where the game
// puts the bracelet, her wings' centre where it puts the wings), and the side panels' thumbnails.
namespace assetgen::draw {

void dressingRoom(Canvas& c, const AssetSpec& a);
void body(Canvas& c, const AssetSpec& a);
void wings(Canvas& c, const AssetSpec& a);
void bracelet(Canvas& c, const AssetSpec& a);
void shoes(Canvas& c, const AssetSpec& a);
void dress(Canvas& c, const AssetSpec& a);
void necklace(Canvas& c, const AssetSpec& a);
void dressEarrings(Canvas& c, const AssetSpec& a);
void dressCrown(Canvas& c, const AssetSpec& a);
void dressHair(Canvas& c, const AssetSpec& a);
void sidePanel(Canvas& c, const AssetSpec& a);

void dressThumb(Canvas& c, const AssetSpec& a);
void necklaceThumb(Canvas& c, const AssetSpec& a);
void braceletThumb(Canvas& c, const AssetSpec& a);
void shoesThumb(Canvas& c, const AssetSpec& a);
void wingsThumb(Canvas& c, const AssetSpec& a);
void hairThumb(Canvas& c, const AssetSpec& a);

}  // namespace assetgen::draw
