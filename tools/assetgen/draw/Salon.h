// The routines for the hair salon's princess, hair pieces, crowns, braids, tools and washing.
#pragma once

#include "../Canvas.h"
#include "../Manifest.h"

// The hair salon: the seated princess, her hair in eight pieces (each piece in five styles and
// three lengths, drawn pale so the salon's tints colour it), the crowns and braids, the tools and
// the washing station.
namespace assetgen::draw {

void salonRoom(Canvas& c, const AssetSpec& a);
void salonPrincess(Canvas& c, const AssetSpec& a);
void salonEyes(Canvas& c, const AssetSpec& a);  // "eyes" open or closed
// "piece" right_top … left_back, "style" plain, straight, curly, bigroll, smallroll,
// "length" 3 (long), 2, 1 (short).
void hairPiece(Canvas& c, const AssetSpec& a);
void hairCrown(Canvas& c, const AssetSpec& a);  // "side", "style" plain or curly
void braid(Canvas& c, const AssetSpec& a);      // "side", "length", "single"
void cutHair(Canvas& c, const AssetSpec& a);

void bottle(Canvas& c, const AssetSpec& a);      // "color", "label"
void bottlePour(Canvas& c, const AssetSpec& a);  // "frame" of "frames": tipping and pouring
void comb(Canvas& c, const AssetSpec& a);
void dryer(Canvas& c, const AssetSpec& a);     // the air comes out at "air"
void scissors(Canvas& c, const AssetSpec& a);  // "open": degrees, or a frame of "frames"
void straightener(Canvas& c, const AssetSpec& a);
void curler(Canvas& c, const AssetSpec& a);
void roller(Canvas& c, const AssetSpec& a);     // "size" big or small
void braidTool(Canvas& c, const AssetSpec& a);  // "braids" 1 or 2
void hairbrush(Canvas& c, const AssetSpec& a);
void salonShower(Canvas& c, const AssetSpec& a);  // hung by its top-right corner
void waterStream(Canvas& c, const AssetSpec& a);
void foam(Canvas& c, const AssetSpec& a);
void lather(Canvas& c, const AssetSpec& a);
void shine(Canvas& c, const AssetSpec& a);
void steamPuff(Canvas& c, const AssetSpec& a);  // "part" front, left, right or anim ("frame")

}  // namespace assetgen::draw
