// Draws the princess: face, eyes, lips, brows, make-up, hair, crowns, bust and fairy wings.
#include "Princess.h"

#include <algorithm>
#include <cmath>

#include "Shapes.h"

namespace assetgen::draw {

namespace {

// The studio face, and the source of the others: faceAt moves and scales a copy. The values are
// given by position, so their order has to match the members of Face. y grows upward: the oval
// runs from 290 at the chin to 790 at the forehead. The last value is the scale.
const Face kMakeup = {367, 540, 214, 250,  // oval
                      236, 498, 605,       // eyes
                      58,  31,  25,        // eye size, iris
                      370, 368, 86,        // mouth
                      367, 470,            // nose
                      688,                 // brows
                      252, 482, 452, 52,   // cheeks
                      1.0};

// Both eye centres, left first.
double eyeX(const Face& f, int i) {
    return i == 0 ? f.eyeLx : f.eyeRx;
}

}  // namespace

// Moves the studio face so that its centre is at (x, y) and scales it by s. Positions go through
// mx or my, which scale their distance from the studio centre, while widths and radii are just
// multiplied. For x = 100 and s = 0.5 the left eye lands at 100 + (236 - 367) * 0.5 = 34.5. A new
// member of Face needs its own line here, or it keeps its studio value.
Face faceAt(double x, double y, double s) {
    Face f = kMakeup;
    // Measures from kMakeup rather than f, because f.cx and f.cy are overwritten below before the
    // other positions are mapped.
    auto mx = [&](double v) { return x + (v - kMakeup.cx) * s; };
    auto my = [&](double v) { return y + (v - kMakeup.cy) * s; };
    f.cx = x;
    f.cy = y;
    f.rx *= s;
    f.ry *= s;
    f.eyeLx = mx(f.eyeLx);
    f.eyeRx = mx(f.eyeRx);
    f.eyeY = my(f.eyeY);
    f.eyeW *= s;
    f.eyeH *= s;
    f.irisR *= s;
    f.mouthX = mx(f.mouthX);
    f.mouthY = my(f.mouthY);
    f.mouthW *= s;
    f.noseX = mx(f.noseX);
    f.noseY = my(f.noseY);
    f.browY = my(f.browY);
    f.cheekLx = mx(f.cheekLx);
    f.cheekRx = mx(f.cheekRx);
    f.cheekY = my(f.cheekY);
    f.cheekR *= s;
    f.k = s;
    return f;
}

// Gives the face for a named scene; a name not listed here gets the studio face itself. For the
// makeover the centre works out as 403 - 17 * 1.3 = 380.9 across and 502 + 28 * 1.3 = 538.4 up.
Face faceNamed(const std::string& name) {
    // The makeover shows the studio's eye sprite 1.3 times bigger at (403, 502) instead of the
    // window centre: its whole face follows the same move.
    if (name == "makeover")
        return faceAt(403 + (kMakeup.cx - 384) * 1.3, 502 + (kMakeup.cy - 512) * 1.3, 1.3);
    if (name == "dressup") return faceAt(340, 812, 0.34);
    if (name == "menu") return faceAt(384, 706, 0.4);
    return kMakeup;
}

// Adds the outline as a sub-path without clearing the current path, which lets hairBack cut it out
// of a rectangle. Callers that want the face alone must start with an empty path. The four curves
// go clockwise from the forehead; the control points level with the chin sit closer in, 0.45 of rx
// against 0.62 at the forehead, which narrows the lower face.
void facePath(cairo_t* cr, const Face& f) {
    // A soft egg, round cheeks and a gentle chin.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, f.cx, f.cy + f.ry);
    cairo_curve_to(cr, f.cx + f.rx * 0.62, f.cy + f.ry, f.cx + f.rx, f.cy + f.ry * 0.5, f.cx + f.rx,
                   f.cy);
    cairo_curve_to(cr, f.cx + f.rx, f.cy - f.ry * 0.55, f.cx + f.rx * 0.45, f.cy - f.ry, f.cx,
                   f.cy - f.ry);
    cairo_curve_to(cr, f.cx - f.rx * 0.45, f.cy - f.ry, f.cx - f.rx, f.cy - f.ry * 0.55,
                   f.cx - f.rx, f.cy);
    cairo_curve_to(cr, f.cx - f.rx, f.cy + f.ry * 0.5, f.cx - f.rx * 0.62, f.cy + f.ry, f.cx,
                   f.cy + f.ry);
    cairo_close_path(cr);
}

// Paints from back to front: neck and shoulders, ears, then the face over the neck's top and the
// ears' inner parts. The neck starts at cy - 0.7 * ry, well inside the oval, so no seam shows at
// the chin.
void headAndNeck(cairo_t* cr, const Face& f) {
    double k = f.k;
    // Neck and a hint of shoulders.
    cairo_move_to(cr, f.cx - 62 * k, f.cy - f.ry * 0.7);
    cairo_line_to(cr, f.cx - 66 * k, f.cy - f.ry - 70 * k);
    cairo_curve_to(cr, f.cx - 120 * k, f.cy - f.ry - 90 * k, f.cx - 230 * k, f.cy - f.ry - 110 * k,
                   f.cx - 280 * k, f.cy - f.ry - 200 * k);
    cairo_line_to(cr, f.cx + 280 * k, f.cy - f.ry - 200 * k);
    cairo_curve_to(cr, f.cx + 230 * k, f.cy - f.ry - 110 * k, f.cx + 120 * k, f.cy - f.ry - 90 * k,
                   f.cx + 66 * k, f.cy - f.ry - 70 * k);
    cairo_line_to(cr, f.cx + 62 * k, f.cy - f.ry * 0.7);
    cairo_close_path(cr);
    // The shade colour is at chin height and gives way to plain skin towards the shoulders, like a
    // shadow under the jaw.
    fillVertical(cr, f.cy - f.ry, palette::kSkinShade, f.cy - f.ry - 200 * k, palette::kSkin, true);
    stroke(cr, palette::kOutline, 3 * k);
    // Ears.
    for (int s : {-1, 1}) {
        ellipsePath(cr, f.cx + s * f.rx * 0.97, f.cy + 10 * k, 30 * k, 48 * k);
        setColor(cr, palette::kSkin);
        cairo_fill_preserve(cr);
        stroke(cr, palette::kOutline, 3 * k);
    }
    facePath(cr, f);
    fillRadial(cr, f.cx - f.rx * 0.2, f.cy + f.ry * 0.2, f.ry * 1.3, palette::kSkin,
               palette::kSkinShade, true);
    stroke(cr, palette::kOutline, 3.5 * k);
}

void nose(cairo_t* cr, const Face& f) {
    double k = f.k;
    cairo_move_to(cr, f.noseX - 12 * k, f.noseY + 4 * k);
    cairo_curve_to(cr, f.noseX - 6 * k, f.noseY - 8 * k, f.noseX + 6 * k, f.noseY - 8 * k,
                   f.noseX + 12 * k, f.noseY + 4 * k);
    stroke(cr, palette::kOutline.withAlpha(0.8), 3.5 * k);
    glow(cr, f.noseX + 4 * k, f.noseY + 14 * k, 10 * k, Rgba(1, 1, 1, 0.5));
}

// Adds both eye openings to the current path, each scaled by grow about its own centre, so one
// clip or fill covers the pair. The curves do not reach their control points: the upper lid peaks
// about 1.09 * h above the centre, three quarters of 1.45, and the lower one about 0.9 * h below
// it.
void eyePath(cairo_t* cr, const Face& f, double grow) {
    double w = f.eyeW * grow, h = f.eyeH * grow;
    for (int i = 0; i < 2; ++i) {
        double x = eyeX(f, i), y = f.eyeY;
        // Outer corners sit a little higher: a friendly almond.
        double outer = (i == 0 ? -1 : 1);
        cairo_new_sub_path(cr);
        // The corner away from the nose gets 4 * k and the one beside it -2 * k. The left eye has
        // its outer corner here, the right eye at the far end of the next curve.
        cairo_move_to(cr, x - w, y + (outer < 0 ? 4 : -2) * f.k);
        cairo_curve_to(cr, x - w * 0.6, y + h * 1.45, x + w * 0.6, y + h * 1.45, x + w,
                       y + (outer > 0 ? 4 : -2) * f.k);
        cairo_curve_to(cr, x + w * 0.55, y - h * 1.2, x - w * 0.55, y - h * 1.2, x - w,
                       y + (outer < 0 ? 4 : -2) * f.k);
        cairo_close_path(cr);
    }
}

void eyeWhites(cairo_t* cr, const Face& f, bool withIris) {
    eyePath(cr, f);
    fillVertical(cr, f.eyeY + f.eyeH, Rgba::bytes(228, 230, 242), f.eyeY, Rgba(1, 1, 1), true);
    // The clip set inside this save keeps the irises within the lids. It has to be lifted before
    // the outline, or the outer half of that stroke would be lost.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    if (withIris) irises(cr, f, Rgba::bytes(170, 160, 200));
    cairo_restore(cr);
    // Built again because cairo_new_path emptied the path above, and cairo_restore does not bring
    // a path back.
    eyePath(cr, f);
    stroke(cr, Rgba::bytes(110, 60, 60), 3.5 * f.k);
    // The heavier upper lid line.
    for (int i = 0; i < 2; ++i) {
        double x = eyeX(f, i);
        cairo_new_path(cr);
        cairo_move_to(cr, x - f.eyeW, f.eyeY + 2 * f.k);
        // Uses the same control points as the upper curve in eyePath, so the thick line lies along
        // the lid.
        cairo_curve_to(cr, x - f.eyeW * 0.6, f.eyeY + f.eyeH * 1.45, x + f.eyeW * 0.6,
                       f.eyeY + f.eyeH * 1.45, x + f.eyeW, f.eyeY + 2 * f.k);
        stroke(cr, Rgba::bytes(90, 45, 45), 6 * f.k);
    }
}

// Paints iris, pupil and two white glints for each eye. It does not clip, so the callers here
// first clip to eyePath to tuck the disc under the lids. The glints are on the same side in both
// eyes, as if from one light, and are not mirrored.
void irises(cairo_t* cr, const Face& f, const Rgba& iris) {
    for (int i = 0; i < 2; ++i) {
        double x = eyeX(f, i), y = f.eyeY - 2 * f.k, r = f.irisR;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        fillRadial(cr, x, y - r * 0.3, r * 1.1, iris.lighter(0.55), iris.lighter(-0.15), true);
        stroke(cr, iris.lighter(-0.45), 2.5 * f.k);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r * 0.45, 0, 2 * kPi);
        setColor(cr, Rgba::bytes(30, 24, 40));
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, x + r * 0.35, y + r * 0.35, r * 0.24, 0, 2 * kPi);
        setColor(cr, Rgba(1, 1, 1, 0.95));
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, x - r * 0.3, y - r * 0.35, r * 0.11, 0, 2 * kPi);
        // Still filled with the white set for the larger glint.
        cairo_fill(cr);
    }
}

void closedEyes(cairo_t* cr, const Face& f) {
    for (int i = 0; i < 2; ++i) {
        double x = eyeX(f, i);
        cairo_new_path(cr);
        cairo_move_to(cr, x - f.eyeW, f.eyeY + 2 * f.k);
        cairo_curve_to(cr, x - f.eyeW * 0.5, f.eyeY - f.eyeH * 0.9, x + f.eyeW * 0.5,
                       f.eyeY - f.eyeH * 0.9, x + f.eyeW, f.eyeY + 2 * f.k);
        stroke(cr, Rgba::bytes(90, 45, 45), 6 * f.k);
        for (int j = 0; j < 4; ++j) {
            // t is the place along the lid: 0.2, 0.4, 0.6 and 0.8. The sine lowers the middle
            // roots most, to follow the sagging line, and (t - 0.5) leans the end lashes outward
            // by 3 * k.
            double t = 0.2 + j * 0.2, lx = x - f.eyeW + t * 2 * f.eyeW;
            double ly = f.eyeY - f.eyeH * 0.6 * std::sin(t * kPi);
            cairo_move_to(cr, lx, ly);
            cairo_line_to(cr, lx + (t - 0.5) * 10 * f.k, ly - 12 * f.k);
        }
        stroke(cr, Rgba::bytes(90, 45, 45), 3.5 * f.k);
    }
}

// w is half the mouth's width. The upper edge dips to y + 12 * k between two higher curves, and
// the lower edge hangs from the same corners. A gloss of 0 or less leaves out the shine; above
// that it sets the shine's opacity, 0.55 at 1.
void lips(cairo_t* cr, const Face& f, const Rgba& colour, double gloss) {
    double x = f.mouthX, y = f.mouthY, w = f.mouthW / 2, k = f.k;
    cairo_new_path(cr);
    cairo_move_to(cr, x - w, y);
    cairo_curve_to(cr, x - w * 0.6, y + 18 * k, x - w * 0.3, y + 22 * k, x, y + 12 * k);
    cairo_curve_to(cr, x + w * 0.3, y + 22 * k, x + w * 0.6, y + 18 * k, x + w, y);
    cairo_curve_to(cr, x + w * 0.6, y - 28 * k, x - w * 0.6, y - 28 * k, x - w, y);
    cairo_close_path(cr);
    fillVertical(cr, y + 24 * k, colour.lighter(0.1), y - 28 * k, colour.lighter(-0.18), true);
    stroke(cr, colour.lighter(-0.35), 2.5 * k);
    // The line between the lips has its ends higher than its middle, which makes the smile.
    cairo_move_to(cr, x - w * 0.95, y + 1 * k);
    cairo_curve_to(cr, x - w * 0.4, y - 6 * k, x + w * 0.4, y - 6 * k, x + w * 0.95, y + 1 * k);
    stroke(cr, colour.lighter(-0.5), 3 * k);
    if (gloss > 0) {
        ellipsePath(cr, x + w * 0.25, y - 16 * k, w * 0.22, 5 * k);
        setColor(cr, Rgba(1, 1, 1, 0.55 * gloss));
        cairo_fill(cr);
    }
}

// s points away from the nose, -1 for the left eye and 1 for the right, so one set of offsets
// draws a mirrored pair. The brow runs from x - s * 50 * k out to x + s * 64 * k, ending 6 * k
// higher; the way back uses lower control points, which gives it its thickness.
void brows(cairo_t* cr, const Face& f, const Rgba& colour) {
    for (int i = 0; i < 2; ++i) {
        double x = eyeX(f, i), s = (i == 0 ? -1 : 1), k = f.k;
        cairo_new_path(cr);
        cairo_move_to(cr, x - s * 50 * k, f.browY - 8 * k);
        cairo_curve_to(cr, x - s * 20 * k, f.browY + 14 * k, x + s * 30 * k, f.browY + 16 * k,
                       x + s * 64 * k, f.browY - 2 * k);
        cairo_curve_to(cr, x + s * 30 * k, f.browY + 4 * k, x - s * 20 * k, f.browY + 2 * k,
                       x - s * 50 * k, f.browY - 8 * k);
        cairo_close_path(cr);
        setColor(cr, colour);
        cairo_fill_preserve(cr);
        stroke(cr, colour.lighter(-0.1), 5 * k);
    }
}

void blush(cairo_t* cr, const Face& f, const Rgba& colour) {
    for (double x : {f.cheekLx, f.cheekRx}) {
        cairo_save(cr);
        // Moves to the cheek before stretching, so the 1.35 widens the glow about its own centre
        // and leaves the cheek's position alone. Saving and restoring in each turn stops the two
        // transforms adding up.
        cairo_translate(cr, x, f.cheekY);
        cairo_scale(cr, 1.35, 1.0);
        // The colour's own alpha still counts: the 200 out of 255 that princessFace passes, times
        // 0.8, gives about 0.63.
        glow(cr, 0, 0, f.cheekR, colour.withAlpha(colour.a * 0.8));
        cairo_restore(cr);
    }
}

// Fills a hood from the lid line up towards the brow, with no outline. The gradient reaches zero
// at 2.3 * eyeH, a little above the shape's peak at about 2.2, so the top edge fades out almost
// unseen. Any alpha in colour is replaced by the gradient's own.
void eyeShadow(cairo_t* cr, const Face& f, const Rgba& colour) {
    for (int i = 0; i < 2; ++i) {
        double x = eyeX(f, i), k = f.k;
        cairo_new_path(cr);
        cairo_move_to(cr, x - f.eyeW * 1.2, f.eyeY);
        cairo_curve_to(cr, x - f.eyeW, f.eyeY + f.eyeH * 2.9, x + f.eyeW, f.eyeY + f.eyeH * 2.9,
                       x + f.eyeW * 1.25, f.eyeY + 2 * k);
        cairo_curve_to(cr, x + f.eyeW * 0.6, f.eyeY - 4 * k, x - f.eyeW * 0.6, f.eyeY - 4 * k,
                       x - f.eyeW * 1.2, f.eyeY);
        cairo_close_path(cr);
        fillVertical(cr, f.eyeY + f.eyeH * 2.3, colour.withAlpha(0.0), f.eyeY + f.eyeH * 0.4,
                     colour.withAlpha(0.9));
    }
}

// Draws a heavy line along the upper lid, carried on into the wing, and a thinner one under the
// eye. With s as the outward direction, both start near the nose. The 1.06 and 1.08 put the lines
// slightly outside the eye opening, so they frame it.
void eyeliner(cairo_t* cr, const Face& f, const Rgba& colour) {
    for (int i = 0; i < 2; ++i) {
        double x = eyeX(f, i), s = (i == 0 ? -1 : 1), k = f.k;
        double w = f.eyeW * 1.06, h = f.eyeH * 1.08;
        cairo_new_path(cr);
        cairo_move_to(cr, x - s * w, f.eyeY);
        cairo_curve_to(cr, x - s * w * 0.6, f.eyeY + h * 1.5, x + s * w * 0.6, f.eyeY + h * 1.5,
                       x + s * w, f.eyeY + 4 * k);
        // Joined straight onto the lid line; at studio size it ends about 79 units out from the
        // eye's centre and 16 up.
        cairo_line_to(cr, x + s * (w + 18 * k), f.eyeY + 16 * k);  // the little wing
        stroke(cr, colour, 9 * k);
        cairo_new_path(cr);
        cairo_move_to(cr, x - s * w * 0.8, f.eyeY - h * 0.7);
        cairo_curve_to(cr, x - s * w * 0.3, f.eyeY - h * 1.3, x + s * w * 0.4, f.eyeY - h * 1.2,
                       x + s * w * 0.95, f.eyeY - 2 * k);
        stroke(cr, colour, 4 * k);
    }
}

// Plants seven lashes per eye on an ellipse along the upper lid and strokes them together. No new
// path is started, so the current path must be empty on entry, or its leftovers are stroked too.
void lashes(cairo_t* cr, const Face& f, const Rgba& colour) {
    for (int i = 0; i < 2; ++i) {
        double x = eyeX(f, i), s = (i == 0 ? -1 : 1);
        for (int j = 0; j < 7; ++j) {
            // Runs from 0.08 to 0.92, so the roots stop short of both corners.
            double t = 0.08 + j * 0.14;
            double a = kPi * (1 - t);  // along the upper lid, left to right
            double bx = x + f.eyeW * std::cos(a) * 0.98, by = f.eyeY + f.eyeH * 1.05 * std::sin(a);
            // s * cos(a) is positive on the half away from the nose, where the sideways reach
            // grows by 1.4: the outermost tip goes about 35 * k out from its root, the innermost
            // about 25 * k.
            double out = (s * std::cos(a) > 0) ? 1.4 : 1.0;
            cairo_move_to(cr, bx, by);
            cairo_curve_to(cr, bx + std::cos(a) * 8 * f.k, by + 14 * f.k,
                           bx + std::cos(a) * 20 * f.k * out, by + 20 * f.k,
                           bx + std::cos(a) * 26 * f.k * out, by + 16 * f.k);
        }
        stroke(cr, colour, 4.5 * f.k);
    }
}

namespace {

// One side of long hair (side 1 on the right, -1 on the left) as a closed path: from the parting
// over the crown, down beside the face and past the shoulder, ending in pointed locks. Its inner
// edge hugs the jaw and then drops straight, so the neck, the neckline and a necklace stay in
// sight; above the chin it runs under the face, which is cut out afterwards.
void longHairSide(cairo_t* cr, const Face& f, int side, bool wavy, double bottom) {
    const double k = f.k, cx = f.cx, top = f.cy + f.ry + 40 * k, w = f.rx * 1.28;
    const double inner = f.rx * 0.7, chin = f.cy - f.ry, shoulder = f.cy - f.ry * 0.2;
    // Turns a distance from the centre line into an x on this side, so the same numbers draw both
    // halves.
    auto X = [&](double dx) { return cx + side * dx; };
    cairo_move_to(cr, X(0), top);
    cairo_curve_to(cr, X(w * 0.9), top, X(w * 1.08), f.cy + f.ry * 0.4, X(w), shoulder);
    const double end = bottom + 110 * k;  // where the locks part
    if (wavy) {
        // Splits the drop from shoulder to end into three equal waves. In the studio, with bottom
        // at 90, they go from 490 to 393, 297 and 200, each pulled out by the 1.36 * w control
        // point and in again by the next one.
        for (int i = 0; i < 3; ++i) {
            const double y0 = shoulder - i * (shoulder - end) / 3, y1 = y0 - (shoulder - end) / 3;
            cairo_curve_to(cr, X(w * 1.36), y0 - (y0 - y1) * 0.2, X(w * 1.0), y1 + (y0 - y1) * 0.3,
                           X(w * 1.2), y1);
        }
    } else {
        cairo_curve_to(cr, X(w * 1.02), shoulder - 60 * k, X(w * 1.04), end + 60 * k, X(w * 1.02),
                       end);
    }
    // Three locks, each ending in a tip, the outer ones longest.
    const double outer = wavy ? w * 1.2 : w * 1.02, span = (outer - inner) / 3;
    // Works inward from outer, which has to equal the x where the branch above stopped, since the
    // first lock starts there. Tips rise by 30 * k a lock, from bottom to bottom + 60 * k, and the
    // last lock ends at inner, where the edge up beside the neck begins.
    for (int i = 0; i < 3; ++i) {
        const double x0 = outer - i * span, x1 = x0 - span;
        const double tipX = (x0 + x1) / 2 + span * 0.25, tipY = bottom + i * 30 * k;
        cairo_curve_to(cr, X(x0), end - 30 * k, X(tipX + span * 0.2), tipY + 30 * k, X(tipX), tipY);
        cairo_curve_to(cr, X(tipX - span * 0.3), tipY + 40 * k, X(x1), end - 20 * k, X(x1),
                       end + 10 * k);
    }
    // Up the inner edge, clear of the neck, then in under the jaw and the face.
    cairo_line_to(cr, X(inner), chin - 10 * k);
    cairo_curve_to(cr, X(inner), chin + 20 * k, X(f.rx * 0.62), chin + 40 * k, X(f.rx * 0.5),
                   chin + f.ry * 0.3);
    // The two halves meet on the centre line, so together they cover the top of the head; the
    // stretch inside the face falls in the part hairBack clips away.
    cairo_line_to(cr, X(0), f.cy);
    cairo_close_path(cr);
}

}  // namespace

// Draws the hair behind the head as a fill, strands, an outline and, for style 3, a bun. The fill,
// clip and stroke each use up the path, so hairPath builds it afresh every time. Draw this before
// the neck, face and fringe. In the studio the hair reaches down to y = 10 for style 1, 90 for 2,
// 427.5 for 4 and, leaving out the bun, 490 for 3.
void hairBack(cairo_t* cr, const Face& f, int style, const Rgba& colour) {
    const double k = f.k, top = f.cy + f.ry + 40 * k, cx = f.cx, w = f.rx * 1.28;
    // Long and sleek, a little shorter and full of waves, a bun, a bob, curls.
    double bottom = f.cy - f.ry - (style == 2 ? 200 : 280) * k;
    if (style == 4) bottom = f.cy - f.ry * 0.45;
    if (style == 3) bottom = f.cy - f.ry * 0.2;
    cairo_save(cr);
    // Keep the back hair off the face, up to its very outline, so nothing shows between them.
    Face inset = f;
    // Shrinking the hole by 0.8 units lets the hair run slightly under the face's outline.
    inset.rx -= 0.8;
    inset.ry -= 0.8;
    cairo_new_path(cr);
    // A rectangle far larger than the drawing, with the face added inside it: under the even-odd
    // rule the face counts as outside, so the clip lets hair through around it but not on it.
    cairo_rectangle(cr, cx - 4000, f.cy - 4000, 8000, 8000);
    facePath(cr, inset);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    // Back to the winding rule for the hair itself, as the overlapping curls would show holes
    // under even-odd.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    auto hairPath = [&] {
        cairo_new_path(cr);
        if (style == 5) {
            // Curls: a cloud of round locks.
            for (int row = 0; row < 7; ++row)
                for (int col = -3; col <= 3; ++col) {
                    // Columns are 55.8 * k apart in the top two rows and 65.1 * k below, and rows
                    // are 70 * k apart. With a radius of 48 * k, neighbouring curls overlap.
                    double yy = top - row * 70 * k, xx = cx + col * 62 * k * (row < 2 ? 0.9 : 1.05);
                    if (yy < bottom + 40 * k) continue;
                    // Without a new sub-path, cairo_arc would draw a line from the previous curl
                    // to this one.
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, xx, yy, 48 * k, 0, 2 * kPi);
                }
        } else if (style == 1 || style == 2) {
            for (int side : {-1, 1}) {
                cairo_new_sub_path(cr);
                longHairSide(cr, f, side, style == 2, bottom);
            }
        } else {
            // Styles 3 and 4 share this shape and differ in bottom, which was set above; a style
            // number without its own branch ends up here too.
            cairo_move_to(cr, cx, top);
            cairo_curve_to(cr, cx + w * 0.9, top, cx + w * 1.08, f.cy + f.ry * 0.4, cx + w,
                           f.cy - f.ry * 0.2);
            cairo_line_to(cr, cx + w * 1.02, bottom + 40 * k);
            cairo_curve_to(cr, cx + w, bottom, cx + w * 0.6, bottom, cx + w * 0.5, bottom);
            cairo_line_to(cr, cx - w * 0.5, bottom);
            cairo_curve_to(cr, cx - w * 0.6, bottom, cx - w, bottom, cx - w * 1.02,
                           bottom + 40 * k);
            cairo_line_to(cr, cx - w, f.cy - f.ry * 0.2);
            cairo_curve_to(cr, cx - w * 1.08, f.cy + f.ry * 0.4, cx - w * 0.9, top, cx, top);
            cairo_close_path(cr);
        }
    };
    hairPath();
    fillVertical(cr, top, colour.lighter(0.15), bottom, colour.lighter(-0.22));
    // Strands (not through curls), inside the hair only, then the outline over them.
    cairo_save(cr);
    hairPath();
    cairo_clip(cr);
    for (int s = -3; s <= 3; ++s) {
        // Skips the centre strand. Style 5 skips them all, so the stroke after the loop has an
        // empty path and paints nothing.
        if (s == 0 || style == 5) continue;
        cairo_move_to(cr, cx + s * w * 0.3, f.cy + f.ry * 0.8);
        cairo_curve_to(cr, cx + s * w * 0.36, f.cy, cx + s * w * 0.28, f.cy - f.ry * 0.6,
                       cx + s * w * 0.33, bottom + 30 * k);
    }
    stroke(cr, colour.lighter(-0.18).withAlpha(0.7), 3 * k);
    // Lifts the strand clip, which would cut the outline down to its inner half. The outer save is
    // still in force, so the face stays cut out.
    cairo_restore(cr);
    hairPath();
    stroke(cr, colour.lighter(-0.35), 3.5 * k);
    cairo_restore(cr);
    if (style == 3) {
        // The bun on top.
        cairo_new_path(cr);
        // The face clip is gone by now, but the bun's lowest point, top - 40 * k, is exactly the
        // top of the face, so it does not cover the forehead.
        cairo_arc(cr, cx, top + 40 * k, 80 * k, 0, 2 * kPi);
        fillRadial(cr, cx - 20 * k, top + 60 * k, 100 * k, colour.lighter(0.2),
                   colour.lighter(-0.15), true);
        stroke(cr, colour.lighter(-0.35), 3.5 * k);
    }
}

// Builds the fringe as one path, then fills and outlines it. Style 5 gets a row of curls and a
// cap, style 3 the middle parting, and other numbers the side-swept shape. It overlaps the
// forehead, so on a canvas with a face it has to come after headAndNeck.
void hairFront(cairo_t* cr, const Face& f, int style, const Rgba& colour) {
    double k = f.k, cx = f.cx, top = f.cy + f.ry + 30 * k;
    double line = f.browY + 36 * k;  // the fringe ends above the brows
    cairo_new_path(cr);
    if (style == 5) {
        for (int i = -4; i <= 4; ++i) {
            // Curls sit 10 * k higher for each step away from the middle. In the studio the middle
            // one is centred at 744 and reaches down to 704, clear of browY at 688.
            double x = cx + i * f.rx * 0.24, y = line + 20 * k + std::abs(i) * 10 * k;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 40 * k, 0, 2 * kPi);
        }
        // Keeps the cap from being joined by a line to the last curl.
        cairo_new_sub_path(cr);
        ellipsePath(cr, cx, top - 30 * k, f.rx * 1.05, 70 * k);
    } else if (style == 3) {
        // Parted in the middle and swept back to the bun.
        cairo_move_to(cr, cx, top);
        cairo_curve_to(cr, cx - f.rx * 0.8, top, cx - f.rx * 1.05, line + 40 * k, cx - f.rx * 1.02,
                       line - 60 * k);
        cairo_curve_to(cr, cx - f.rx * 0.7, line + 30 * k, cx - f.rx * 0.3, line + 50 * k, cx,
                       top - 50 * k);
        cairo_curve_to(cr, cx + f.rx * 0.3, line + 50 * k, cx + f.rx * 0.7, line + 30 * k,
                       cx + f.rx * 1.02, line - 60 * k);
        cairo_curve_to(cr, cx + f.rx * 1.05, line + 40 * k, cx + f.rx * 0.8, top, cx, top);
        cairo_close_path(cr);
    } else {
        // A soft side-swept fringe.
        double dip = style == 4 ? 0 : 1;
        cairo_move_to(cr, cx - f.rx * 1.08, f.cy + f.ry * 0.1);
        cairo_curve_to(cr, cx - f.rx * 1.1, top, cx - f.rx * 0.3, top + 20 * k, cx + f.rx * 0.3,
                       top);
        cairo_curve_to(cr, cx + f.rx * 0.9, top - 20 * k, cx + f.rx * 1.1, f.cy + f.ry * 0.4,
                       cx + f.rx * 1.06, f.cy + f.ry * 0.05);
        // dip is 0 for style 4, which lifts this control point by 10 * k and leaves the fringe
        // flatter on the right.
        cairo_curve_to(cr, cx + f.rx * 0.95, line + 10 * k, cx + f.rx * 0.6, line - 10 * k * dip,
                       cx + f.rx * 0.35, line);
        cairo_curve_to(cr, cx + f.rx * 0.1, line + 50 * k, cx - f.rx * 0.3, line + 20 * k,
                       cx - f.rx * 0.55, line + 10 * k);
        cairo_curve_to(cr, cx - f.rx * 0.8, line + 10 * k, cx - f.rx * 0.95, f.cy + f.ry * 0.3,
                       cx - f.rx * 1.08, f.cy + f.ry * 0.1);
        cairo_close_path(cr);
    }
    fillVertical(cr, top + 40 * k, colour.lighter(0.25), line, colour.lighter(-0.12), true);
    stroke(cr, colour.lighter(-0.35), 3.5 * k);
    // A glossy band.
    cairo_new_path(cr);
    // From about 58 to 81 degrees, so a short arc on the upper right, between the fringe's edge
    // and its top.
    cairo_arc(cr, cx, f.cy + 30 * k, f.ry * 0.95, kPi * 0.32, kPi * 0.45);
    stroke(cr, Rgba(1, 1, 1, 0.45), 10 * k);
}

void hairstyleForTint(cairo_t* cr, const Face& f, int style) {
    hairBack(cr, f, style, palette::kTintable);
    hairFront(cr, f, style, palette::kTintable);
    // The face stays open: only a dark outline, eyes and smile, which no tint can colour.
    const Rgba ink = Rgba::bytes(70, 40, 45);
    facePath(cr, f);
    setColor(cr, ink);
    // At small sizes the scaled line would almost vanish: hairSwatch uses a scale of 0.18, and 4 *
    // 0.18 is 0.72, so the 1.5 floor takes over.
    cairo_set_line_width(cr, std::max(1.5, 4 * f.k));
    cairo_stroke(cr);
    for (double x : {f.eyeLx, f.eyeRx}) {
        ellipsePath(cr, x, f.eyeY, f.eyeW * 0.45, f.eyeH * 0.75);
        setColor(cr, ink);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // Centred above the mouth by its own radius, so the lowest point of the smile is at mouthY.
    // Going the negative way from -45 to -135 degrees takes the short arc underneath; cairo_arc
    // would go round the other 270 degrees.
    cairo_arc_negative(cr, f.mouthX, f.mouthY + f.mouthW * 0.45, f.mouthW * 0.45, -0.25 * kPi,
                       -0.75 * kPi);
    setColor(cr, ink);
    cairo_set_line_width(cr, std::max(1.5, 5 * f.k));
    cairo_stroke(cr);
}

// Works from cx, cy, ry and k of the face, with the base 18 * k above the forehead; tiara relies
// on that sum to place a crown, so change both together. The variant picks the gem, the number of
// points and the height: 1 gives pink, 4 and 70 * k, while 2 gives blue, 5 and 60 * k.
void crown(cairo_t* cr, const Face& f, int variant, double size) {
    double k = f.k * size, cx = f.cx, base = f.cy + f.ry + 18 * k;
    const Rgba gems[5] = {Rgba::bytes(240, 80, 140), Rgba::bytes(90, 160, 250),
                          Rgba::bytes(120, 210, 130), Rgba::bytes(190, 110, 240),
                          Rgba::bytes(250, 150, 60)};
    // Adding 5 before the remainder keeps variant 0 in range, at the last gem; variant 6 starts
    // again at the first.
    Rgba gem = gems[(variant - 1 + 5) % 5];
    int points = 3 + (variant % 3);
    double w = 120 * k, h = (60 + 10 * (variant % 2)) * k;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w, base);
    // Even steps are tips and odd ones the notches between. For variant 1, points is 4 and the
    // step 30 * k, giving tips at -120, -60, 0, 60 and 120 times k: one more than points, as there
    // is a tip at both ends.
    for (int i = 0; i <= 2 * points; ++i) {
        double x = cx - w + i * w / points;
        double y = base + ((i % 2 == 0) ? h : h * 0.45);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, cx + w, base);
    cairo_curve_to(cr, cx + w * 0.5, base - 12 * k, cx - w * 0.5, base - 12 * k, cx - w, base);
    cairo_close_path(cr);
    fillVertical(cr, base + h, palette::kGold.lighter(0.4), base, palette::kGold.lighter(-0.15),
                 true);
    stroke(cr, Rgba::bytes(200, 140, 30), 3 * k);
    for (int i = 0; i <= points; ++i) {
        // Twice the zigzag's step, so each bead lands over a tip.
        double x = cx - w + i * 2 * w / points;
        cairo_new_path(cr);
        cairo_arc(cr, x, base + h + 6 * k, 8 * k, 0, 2 * kPi);
        setColor(cr, gem.lighter(0.3));
        cairo_fill(cr);
    }
    heartPath(cr, cx, base + h * 0.35, 28 * k, true);
    setColor(cr, gem);
    cairo_fill(cr);
}

// Paints the head in order, each layer over the last: skin, features, fringe, crown. The hair
// behind is left out here; princessBust draws it beforehand with style 2, the same style as this
// fringe, and the two have to stay in step.
void princessFace(cairo_t* cr, const Face& f, bool eyesOpen) {
    headAndNeck(cr, f);
    nose(cr, f);
    blush(cr, f, Rgba::bytes(255, 150, 170, 200));
    if (eyesOpen) {
        // Asks for no irises, because the coloured ones follow under their own clip.
        eyeWhites(cr, f, false);
        cairo_save(cr);
        eyePath(cr, f);
        cairo_clip(cr);
        irises(cr, f, palette::kIris);
        cairo_restore(cr);
        lashes(cr, f, Rgba::bytes(70, 35, 35));
    } else {
        closedEyes(cr, f);
    }
    brows(cr, f, Rgba::bytes(190, 130, 60));
    lips(cr, f, palette::kLips);
    hairFront(cr, f, 2, palette::kHair);
    crown(cr, f, 1);
}

// x and y place the centre of the face, which is half studio size when scale is 1. Back hair comes
// first, then the gown, then the head, so that the neck and shoulders lie over both.
void princessBust(cairo_t* cr, double x, double y, double scale, bool eyesOpen) {
    Face f = faceAt(x, y, 0.5 * scale);
    double k = f.k;
    hairBack(cr, f, 2, palette::kHair);
    // Shoulders in her pink gown.
    cairo_new_path(cr);
    cairo_move_to(cr, f.cx - 300 * k, f.cy - f.ry - 320 * k);
    cairo_curve_to(cr, f.cx - 300 * k, f.cy - f.ry - 120 * k, f.cx - 200 * k, f.cy - f.ry - 100 * k,
                   f.cx - 60 * k, f.cy - f.ry - 90 * k);
    cairo_line_to(cr, f.cx + 60 * k, f.cy - f.ry - 90 * k);
    cairo_curve_to(cr, f.cx + 200 * k, f.cy - f.ry - 100 * k, f.cx + 300 * k, f.cy - f.ry - 120 * k,
                   f.cx + 300 * k, f.cy - f.ry - 320 * k);
    cairo_close_path(cr);
    fillVertical(cr, f.cy - f.ry - 90 * k, palette::kDress.lighter(0.3), f.cy - f.ry - 320 * k,
                 palette::kDress.lighter(-0.1), true);
    stroke(cr, palette::kDress.lighter(-0.4), 3 * k);
    princessFace(cr, f, eyesOpen);
}

// Draws an upper and a lower lobe on each side, each in its own moved and turned frame. Dividing
// span by 700 fits the total width: an upper ellipse reaches about 351 units from x, 170 to its
// centre and 181 for its tilted half-width. Variants 2 and 4 use hearts instead of ellipses, and
// from 3 up the lobes also get sparkles.
void fairyWings(cairo_t* cr, double x, double y, double span, int variant) {
    const Rgba tones[5] = {Rgba::bytes(190, 160, 255), Rgba::bytes(150, 220, 255),
                           Rgba::bytes(255, 170, 220), Rgba::bytes(170, 240, 190),
                           Rgba::bytes(255, 220, 140)};
    Rgba tone = tones[(variant - 1 + 5) % 5];
    double s = span / 700;
    for (int side : {-1, 1}) {
        for (int lobe = 0; lobe < 2; ++lobe) {
            double lx = x + side * (lobe == 0 ? 170 : 120) * s,
                   ly = y + (lobe == 0 ? 110 : -130) * s;
            double rx = (lobe == 0 ? 175 : 120) * s, ry = (lobe == 0 ? 200 : 140) * s;
            cairo_save(cr);
            cairo_translate(cr, lx, ly);
            // side flips the turn, so the upper lobes lean outward at the top and the lower ones
            // outward at the bottom.
            cairo_rotate(cr, side * (lobe == 0 ? -0.5 : 0.45));
            if (variant == 2 || variant == 4) {
                heartPath(cr, 0, 0, rx * 1.8, lobe == 1);
            } else {
                ellipsePath(cr, 0, 0, rx, ry);
            }
            fillRadial(cr, 0, 0, std::max(rx, ry), Rgba(1, 1, 1, 0.85), tone.withAlpha(0.75), true);
            // The added 1 keeps the edge visible when span is small.
            stroke(cr, tone.lighter(-0.35), 4 * s + 1);
            for (int v = -1; v <= 1; ++v) {
                // The three veins start at one point on the side next to the body and fan out;
                // multiplying by side swaps the ends for the left wing.
                cairo_move_to(cr, -side * rx * 0.6, 0);
                cairo_curve_to(cr, 0, v * ry * 0.3, rx * 0.3, v * ry * 0.5, side * rx * 0.55,
                               v * ry * 0.6);
            }
            stroke(cr, tone.lighter(-0.2).withAlpha(0.6), 2.5 * s + 0.5);
            if (variant >= 3) {
                // Seeded from variant and lobe but not side, 30 and 31 for variant 3, so the
                // matching lobes on the left and right start from the same seed.
                Dice dice(static_cast<unsigned>(variant * 10 + lobe));
                for (int i = 0; i < 5; ++i)
                    sparkle(cr, dice.range(-rx * 0.5, rx * 0.5), dice.range(-ry * 0.5, ry * 0.5),
                            12 * s + 3, Rgba(1, 1, 1, 0.9));
            }
            // Drops this lobe's move and turn, or the next one would be placed relative to it.
            cairo_restore(cr);
        }
    }
}

}  // namespace assetgen::draw
