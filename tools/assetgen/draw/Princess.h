// Face, the princess's feature positions, and the named faces each scene shows her with.
#pragma once

#include <cairo.h>

#include <string>

#include "../Params.h"

// The princess: one face, one palette, drawn at whatever place and size a scene shows her.
// Everything is drawn in design points (y up); see Canvas::placeAt.
namespace assetgen::draw {

// Where the features of one face lie.
struct Face {
    double cx, cy, rx, ry;      // the face oval
    double eyeLx, eyeRx, eyeY;  // eye centres (screen left and right)
    double eyeW, eyeH;          // half width and half height of an eye
    double irisR;
    double mouthX, mouthY, mouthW;
    double noseX, noseY;
    double browY;
    double cheekLx, cheekRx, cheekY, cheekR;
    double k;  // size relative to the make-up studio's face (for line widths)
};

// "makeup" (the studio's close-up, lashes and swatch layers line up with it), "makeover" (the same
// face 1.3 times bigger, as the makeover shows its eye sprite), "dressup" (the small face of the
// full-length princess), "menu" (the main menu's princess).
Face faceNamed(const std::string& name);
// The face moved so that its centre is at (x, y) and scaled by s relative to the make-up face.
Face faceAt(double x, double y, double s);

namespace palette {
const Rgba kSkin = Rgba::bytes(255, 226, 208);
const Rgba kSkinShade = Rgba::bytes(246, 196, 180);
const Rgba kOutline = Rgba::bytes(196, 120, 110);
const Rgba kHair = Rgba::bytes(246, 196, 96);       // her own golden hair where it is not tinted
const Rgba kTintable = Rgba::bytes(255, 246, 232);  // hair drawn for a tint: pale, nearly white
const Rgba kIris = Rgba::bytes(120, 110, 220);
const Rgba kLips = Rgba::bytes(244, 121, 140);
const Rgba kDress = Rgba::bytes(255, 140, 190);
const Rgba kGold = Rgba::bytes(250, 205, 70);
}  // namespace palette

// The outline of the face (the egg from brow to chin, without ears) as the current path.
void facePath(cairo_t* cr, const Face& f);
void headAndNeck(cairo_t* cr, const Face& f);
void nose(cairo_t* cr, const Face& f);
// The eye shape (both eyes) as the current path.
void eyePath(cairo_t* cr, const Face& f, double grow = 1.0);
void eyeWhites(cairo_t* cr, const Face& f, bool withIris);
void irises(cairo_t* cr, const Face& f, const Rgba& iris);
void closedEyes(cairo_t* cr, const Face& f);
void lips(cairo_t* cr, const Face& f, const Rgba& colour, double gloss = 1.0);
void brows(cairo_t* cr, const Face& f, const Rgba& colour);
void blush(cairo_t* cr, const Face& f, const Rgba& colour);
void eyeShadow(cairo_t* cr, const Face& f, const Rgba& colour);
void eyeliner(cairo_t* cr, const Face& f, const Rgba& colour);
void lashes(cairo_t* cr, const Face& f, const Rgba& colour);

// Hair in styles 1 … 5 (long straight, long wavy, bun, bob, curls). The back part is kept off the
// face, so a hair layer drawn over the face only frames it.
void hairBack(cairo_t* cr, const Face& f, int style, const Rgba& colour);
void hairFront(cairo_t* cr, const Face& f, int style, const Rgba& colour);
// A hairstyle alone, as the swatches show it for a tint: the hair nearly white, so it takes the
// tint whole; the face left clear but for a dark outline, eyes and smile that no tint changes.
void hairstyleForTint(cairo_t* cr, const Face& f, int style);
// A little crown of `variant` 1 … 5 sitting on the top of the head.
void crown(cairo_t* cr, const Face& f, int variant, double size = 1.0);

// Head and shoulders, for the title pictures.
// Her own face, the same everywhere: skin, blush, eyes open or closed, brows, lips, fringe and
// crown, on a face laid out by f.
void princessFace(cairo_t* cr, const Face& f, bool eyesOpen);
void princessBust(cairo_t* cr, double x, double y, double scale, bool eyesOpen);
// Wings of `variant` 1 … 5 spread around (x, y), `span` wide.
void fairyWings(cairo_t* cr, double x, double y, double span, int variant);

}  // namespace assetgen::draw
