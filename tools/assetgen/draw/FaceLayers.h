// The routines for the princess's face and each layer laid over it, placed where the scene has it.
#pragma once

#include "../Canvas.h"
#include "../Manifest.h"
#include "Princess.h"

// The princess's face and everything laid over it, for the make-up studio ("face=makeup"), the
// makeover ("face=makeover") and the dress-up room ("face=dressup"). Each routine places itself
// with "at" (the sprite's centre in design points; the window centre when not given), so a
// feature lands where the scene shows that feature. Layers the game tints are drawn pale; a
// "color" parameter gives a layer that is shown as drawn its own colour.
namespace assetgen::draw {

// Face, sprite centre and the face's own scale, read from a manifest entry.
Face placeFace(Canvas& c, const AssetSpec& a);

void faceCharacter(Canvas& c, const AssetSpec& a);  // head, neck, robe; no eyes or brows
void browsLayer(Canvas& c, const AssetSpec& a);
void eyeShadowLayer(Canvas& c, const AssetSpec& a);
void eyelinerLayer(Canvas& c, const AssetSpec& a);
void lashesLayer(Canvas& c, const AssetSpec& a);
void lashPiece(Canvas& c, const AssetSpec& a);  // one lash of the studio ("side")
void eyeWhitesLayer(Canvas& c, const AssetSpec& a);
void irisesLayer(Canvas& c, const AssetSpec& a);
void lipsLayer(Canvas& c, const AssetSpec& a);
void naturalLips(Canvas& c, const AssetSpec& a);
void blushLayer(Canvas& c, const AssetSpec& a);

// The makeover's blemishes and treatments.
void faceMask(Canvas& c, const AssetSpec& a);
void dust(Canvas& c, const AssetSpec& a);
void noseDots(Canvas& c, const AssetSpec& a);
void showerCap(Canvas& c, const AssetSpec& a);
void darkCircle(Canvas& c, const AssetSpec& a);
void pimple(Canvas& c, const AssetSpec& a);
void strayHair(Canvas& c, const AssetSpec& a);
void darkLips(Canvas& c, const AssetSpec& a);
void lipMask(Canvas& c, const AssetSpec& a);
void plasticFilm(Canvas& c, const AssetSpec& a);
void roomBackground(Canvas& c, const AssetSpec& a);  // "style" makeup or makeover

}  // namespace assetgen::draw
