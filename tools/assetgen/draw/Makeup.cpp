// Draws the make-up studio's earrings, hair, crowns, swatches, brushes, pens, mascara, thumbnails.
#include "Makeup.h"

#include <algorithm>
#include <cmath>

#include "FaceLayers.h"
#include "Princess.h"
#include "Shapes.h"
#include "Ui.h"

namespace assetgen::draw {

namespace {

// The swatches and tools take their colour from here; an asset without a tint parameter gets this
// soft pink.
Rgba tintOf(const AssetSpec& a) {
    return a.params.color("tint", Rgba::bytes(240, 180, 200));
}

// Looked up as variant % 6, so variant 6 takes the near-white first entry and variant 3 the green
// fourth one. Adding an entry means changing the divisor in earring as well.
const Rgba kGem[6] = {Rgba::bytes(250, 250, 255), Rgba::bytes(240, 80, 140),
                      Rgba::bytes(90, 160, 250),  Rgba::bytes(120, 210, 130),
                      Rgba::bytes(190, 110, 240), Rgba::bytes(250, 150, 60)};

}  // namespace

// Draws the gold stud first, then hangs the variant's drop below it; y grows upward here, so y - n
// * s lies lower. The variant must not be negative, since the gem is looked up before the switch.
// Numbers without a case of their own, 6 among them, get the triangular drop.
void earring(cairo_t* cr, double x, double y, double s, int variant) {
    Rgba gold = palette::kGold, gem = kGem[variant % 6];
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 6 * s, 0, 2 * kPi);
    setColor(cr, gold);
    cairo_fill(cr);
    switch (variant) {
        case 1:
            return;  // just the little stud
        case 2:
            cairo_new_path(cr);
            // The ring's top is at y - 2 * s, inside the stud of radius 6 * s, so the hoop looks
            // threaded through it.
            cairo_arc(cr, x, y - 22 * s, 20 * s, 0, 2 * kPi);
            stroke(cr, gold.lighter(-0.2), 6 * s);
            break;
        case 3:
            rod(cr, x, y, x, y - 30 * s, 3 * s, gold);
            heartPath(cr, x, y - 44 * s, 30 * s, true);
            setColor(cr, gem);
            cairo_fill(cr);
            break;
        case 4:
            rod(cr, x, y, x, y - 24 * s, 3 * s, gold);
            starPath(cr, x, y - 40 * s, 18 * s, 8 * s, 5);
            setColor(cr, gem);
            cairo_fill(cr);
            break;
        case 5:
            for (int i = 1; i <= 3; ++i) {
                cairo_new_path(cr);
                // Radii of 6, 8 and 10 at depths 14, 28 and 42: the beads grow downward and touch
                // or overlap, with the gem-coloured one last and on top.
                cairo_arc(cr, x, y - i * 14 * s, (4 + i * 2) * s, 0, 2 * kPi);
                setColor(cr, i == 3 ? gem : Rgba(1, 1, 1));
                cairo_fill(cr);
            }
            break;
        default:
            rod(cr, x, y, x, y - 20 * s, 3 * s, gold);
            cairo_move_to(cr, x, y - 20 * s);
            cairo_line_to(cr, x - 16 * s, y - 50 * s);
            cairo_line_to(cr, x + 16 * s, y - 50 * s);
            cairo_close_path(cr);
            setColor(cr, gem);
            cairo_fill(cr);
            break;
    }
    // Reached by the variants that break out of the switch; the plain stud has returned before it.
    sparkle(cr, x + 8 * s, y - 30 * s, 7 * s, Rgba(1, 1, 1, 0.9));
}

// Fits the head piece to width by scaling a drawing 240 units wide: the band's ends lie about 121
// units either side of x, and a crown runs 120 each way. The band is drawn here, while the other
// variants go through crown().
void tiara(cairo_t* cr, double x, double y, double width, int variant) {
    double s = width / 240;
    if (variant == 1) {
        // A soft pink hair band with a bow.
        cairo_new_path(cr);
        // With y upward, 0.12 to 0.88 of pi runs over the top of the circle: the peak is at y + 30
        // * s and the ends near y - 52 * s.
        cairo_arc(cr, x, y - 100 * s, 130 * s, 0.12 * kPi, 0.88 * kPi);
        stroke(cr, Rgba::bytes(220, 90, 150), 26 * s);
        cairo_new_path(cr);
        cairo_arc(cr, x, y - 100 * s, 130 * s, 0.12 * kPi, 0.88 * kPi);
        // The arc had to be built again, since the first stroke cleared it. A 20-unit band on the
        // 26-unit one leaves a darker rim of 3 units on each side.
        stroke(cr, Rgba::bytes(255, 150, 195), 20 * s);
        for (int side : {-1, 1}) {
            // The bow's knot lies on the band: (65, 113) from the arc's centre is about 130 away,
            // the arc's radius. If you move the band, move the knot with it.
            cairo_move_to(cr, x + 65 * s, y + 13 * s);
            cairo_line_to(cr, x + 65 * s + side * 36 * s, y + 35 * s);
            cairo_line_to(cr, x + 65 * s + side * 36 * s, y - 9 * s);
            cairo_close_path(cr);
            setColor(cr, Rgba::bytes(250, 110, 170));
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        cairo_arc(cr, x + 65 * s, y + 13 * s, 10 * s, 0, 2 * kPi);
        setColor(cr, Rgba::bytes(255, 200, 225));
        cairo_fill(cr);
        return;
    }
    // Crowns share the princess's crown shape: place a face whose crown base falls on y.
    Face f = faceAt(x, 0, s);
    // crown() adds f.ry and 18 * k back to f.cy, so its base comes out at y. The eyes and mouth in
    // f no longer match the new centre, which does not matter because crown() does not read them.
    f.cy = y - f.ry - 18 * s;
    crown(cr, f, variant, 1.0);
}

void earringsOnFace(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    Face f = placeFace(c, a);
    int v = a.params.integer("variant", 1);
    if (v <= 1) return;  // 1 is "no earrings"
    // The ears are centred at cy + 10 * k with a half-height of 48 * k, so 30 * k below the face's
    // centre is on the lobe, just above its lower edge at cy - 38 * k.
    for (int side : {-1, 1}) earring(cr, f.cx + side * f.rx * 0.99, f.cy - 30 * f.k, f.k * 1.4, v);
}

void makeupHair(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    Face f = placeFace(c, a);
    int style = a.params.integer("style", 2);
    // Back first, so that the fringe lies over it. Both get the same pale colour, so one tint
    // suits the whole style.
    hairBack(cr, f, style, palette::kTintable);
    hairFront(cr, f, style, palette::kTintable);
}

void makeupCrown(Canvas& c, const AssetSpec& a) {
    Face f = placeFace(c, a);
    // At studio size rx is 214, so the width is about 240 and tiara() works at a scale of nearly
    // 1. The 18 is the gap crown() leaves above the face at that scale.
    tiara(c.cr(), f.cx, f.cy + f.ry + 18, 2 * f.rx * 0.56, a.params.integer("variant", 1));
}

// Laid out from the canvas corner with y growing downward, because placeAt is not called; the
// other swatches placed by fractions of w and h work the same way.
void blushSwatch(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    swatchCard(cr, w, h, a.params.integer("picked", 0) != 0);
    Rgba t = tintOf(a);
    ellipsePath(cr, w / 2, h / 2, w * 0.34, h * 0.3);
    // The final true keeps the ellipse as the current path for the outline stroked next.
    fillRadial(cr, w / 2 - w * 0.08, h / 2 - h * 0.08, w * 0.36, t.lighter(0.35), t, true);
    stroke(cr, t.lighter(-0.3), 3);
    ellipsePath(cr, w / 2 - w * 0.12, h / 2 - h * 0.1, w * 0.1, h * 0.06);
    setColor(cr, Rgba(1, 1, 1, 0.5));
    cairo_fill(cr);
}

void blushBrush(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    // After placeAt(0, 0) the origin is the middle of the canvas and y grows upward, so the
    // working end is drawn around (0, 0).
    c.placeAt(0, 0);
    Rgba t = tintOf(a);
    // The fluffy head sits under the finger; the handle runs down to the right.
    rod(cr, 10, -20, 60, -95, 16, Rgba::bytes(190, 140, 220));
    roundedRectPath(cr, -8, -30, 24, 26, 6);
    setColor(cr, palette::kGold);
    cairo_fill(cr);
    // Drawn last so that it hides the rod's end and most of the gold collar: it reaches down to y
    // = -28, the collar to -30.
    ellipsePath(cr, -6, 12, 42, 40);
    fillRadial(cr, -14, 24, 48, t.lighter(0.45), t, true);
    stroke(cr, t.lighter(-0.3), 3);
}

void lipstick(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    c.placeAt(0, 0);
    Rgba t = tintOf(a);
    // Short enough below its middle that, on the strip 80 points up, it stays inside the window.
    roundedRectPath(cr, -30, -74, 60, 62, 10);
    fillVertical(cr, -12, palette::kGold.lighter(0.3), -74, palette::kGold.lighter(-0.2), true);
    stroke(cr, Rgba::bytes(190, 140, 40), 3);
    // Each part overlaps the one below by 2 units, -14 against -12 here and 14 against 16 for the
    // colour stick, so no gap opens between them.
    roundedRectPath(cr, -24, -14, 48, 30, 4);
    setColor(cr, Rgba::bytes(230, 230, 240));
    cairo_fill(cr);
    cairo_move_to(cr, -20, 14);
    cairo_line_to(cr, -20, 50);
    // The uneven control points make the slanted tip, from y = 50 on the left up to 80 on the
    // right.
    cairo_curve_to(cr, -20, 70, 10, 82, 20, 80);
    cairo_line_to(cr, 20, 14);
    cairo_close_path(cr);
    fillVertical(cr, 80, t.lighter(0.3), 14, t.lighter(-0.1), true);
    stroke(cr, t.lighter(-0.35), 2.5);
}

void shadowSwatch(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    swatchCard(cr, w, h, a.params.integer("picked", 0) != 0);
    Rgba t = tintOf(a);
    // A compact: a round pan of colour and a little applicator.
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h * 0.38, w * 0.32, 0, 2 * kPi);
    setColor(cr, Rgba::bytes(200, 190, 210));
    cairo_fill(cr);
    cairo_new_path(cr);
    // The pan's radius is 0.05 of the width smaller than the grey plate's, which leaves the rim.
    cairo_arc(cr, w / 2, h * 0.38, w * 0.27, 0, 2 * kPi);
    fillRadial(cr, w / 2 - 10, h * 0.34, w * 0.3, t.lighter(0.35), t, true);
    sparkle(cr, w / 2 + w * 0.12, h * 0.3, 8, Rgba(1, 1, 1, 0.8));
    cairo_move_to(cr, w * 0.25, h * 0.85);
    cairo_line_to(cr, w * 0.7, h * 0.72);
    stroke(cr, Rgba::bytes(150, 120, 170), 8);
    ellipsePath(cr, w * 0.74, h * 0.71, 12, 8);
    setColor(cr, t);
    cairo_fill(cr);
}

void shadowPen(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    c.placeAt(0, 0);
    Rgba t = tintOf(a);
    rod(cr, 0, -10, 20, -100, 12, Rgba::bytes(150, 120, 180));
    // Spans y from -16 to 28, so it covers the origin as well as the rod's upper end at -10.
    ellipsePath(cr, 0, 6, 14, 22);
    fillRadial(cr, -4, 10, 24, t.lighter(0.4), t, true);
    stroke(cr, t.lighter(-0.35), 2.5);
}

void browSwatch(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    swatchCard(cr, w, h, false);
    Rgba t = tintOf(a);
    cairo_move_to(cr, w * 0.2, h * 0.6);
    // Left open, so the wide stroke itself is the brow.
    cairo_curve_to(cr, w * 0.35, h * 0.3, w * 0.65, h * 0.28, w * 0.82, h * 0.5);
    stroke(cr, t, h * 0.12);
    roundedRectPath(cr, w * 0.25, h * 0.7, w * 0.5, h * 0.14, 6);
    setColor(cr, t.lighter(0.25));
    cairo_fill(cr);
}

void browBrush(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    c.placeAt(0, 0);
    Rgba t = tintOf(a);
    rod(cr, 0, -10, 24, -100, 10, Rgba::bytes(120, 90, 70));
    // An angled brush tip, dipped in the colour.
    cairo_move_to(cr, -14, -10);
    cairo_line_to(cr, 12, -10);
    cairo_line_to(cr, 16, 22);
    cairo_line_to(cr, -18, 8);
    cairo_close_path(cr);
    setColor(cr, t);
    cairo_fill_preserve(cr);
    stroke(cr, t.lighter(0.3), 2);
}

void linerPen(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    c.placeAt(0, 0);
    Rgba t = tintOf(a);
    // The point is under the finger; the pencil lies down to the right.
    rod(cr, 14, -6, 110, -52, 22, t);
    cairo_move_to(cr, 14, 6);
    cairo_line_to(cr, -4, 4);
    cairo_line_to(cr, 22, -16);
    cairo_close_path(cr);
    setColor(cr, Rgba::bytes(240, 210, 170));
    cairo_fill(cr);
    // The coloured point, a small triangle with the origin inside it, laid over the tip of the
    // bare wood.
    cairo_move_to(cr, -4, 4);
    cairo_line_to(cr, 4, 4);
    cairo_line_to(cr, 2, -4);
    cairo_close_path(cr);
    setColor(cr, t.lighter(-0.2));
    cairo_fill(cr);
    roundedRectPath(cr, 96, -62, 26, 22, 5);
    setColor(cr, Rgba(1, 1, 1, 0.9));
    cairo_fill(cr);
}

void eyeSwatch(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    swatchCard(cr, w, h, false);
    Rgba t = tintOf(a);
    ellipsePath(cr, w / 2, h / 2, w * 0.36, h * 0.24);
    setColor(cr, Rgba(1, 1, 1));
    cairo_fill_preserve(cr);
    stroke(cr, Rgba::bytes(110, 60, 60), 3);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h / 2, h * 0.2, 0, 2 * kPi);
    // A radius of 0.2 of h keeps the iris within the white, which reaches 0.24 of h above and
    // below the middle.
    fillRadial(cr, w / 2, h / 2 - 6, h * 0.22, t.lighter(0.45), t, true);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h / 2, h * 0.08, 0, 2 * kPi);
    setColor(cr, Rgba::bytes(30, 24, 40));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2 + h * 0.07, h / 2 - h * 0.07, h * 0.045, 0, 2 * kPi);
    setColor(cr, Rgba(1, 1, 1));
    cairo_fill(cr);
}

void hairSwatch(Canvas& c, const AssetSpec& a) {
    // No card: the game tints the whole swatch, and only the hair should take it.
    c.placeAt(0, 0);
    // At 0.18 of studio size the face is 45 units from centre to chin, small enough that
    // hairstyleForTint falls back on its minimum line width.
    hairstyleForTint(c.cr(), faceAt(0, 6, 0.18), a.params.integer("style", 1));
}

void hairLock(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Rgba t = tintOf(a);
    roundedRectPath(cr, 3, 3, w - 6, h - 6, w * 0.3);
    setColor(cr, Rgba(1, 1, 1, 0.85));
    cairo_fill_preserve(cr);
    stroke(cr, Rgba::bytes(235, 170, 200), 2.5);
    // A lock tied at the top, waving down.
    cairo_move_to(cr, w * 0.35, h * 0.14);
    cairo_curve_to(cr, w * 0.1, h * 0.4, w * 0.45, h * 0.6, w * 0.2, h * 0.92);
    cairo_line_to(cr, w * 0.62, h * 0.9);
    cairo_curve_to(cr, w * 0.9, h * 0.62, w * 0.55, h * 0.4, w * 0.66, h * 0.14);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.1, t.lighter(0.25), h * 0.9, t.lighter(-0.15), true);
    stroke(cr, t.lighter(-0.35), 2);
    // Drawn last to hide the lock's cut top edge: it spans 0.07 to 0.15 of the height and the lock
    // begins at 0.14.
    roundedRectPath(cr, w * 0.26, h * 0.07, w * 0.48, h * 0.08, 5);
    setColor(cr, Rgba::bytes(255, 150, 195));
    cairo_fill(cr);
}

void mascara(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    c.placeAt(0, 0);
    Rgba t = tintOf(a);
    double px = -24, py = 103;
    a.params.point("probe", px, py);
    // Tube below, the wand rising to the bristles on the lash probe. On the strip, 80 points up
    // under the paging buttons, the tube stays above the window's foot and the bristles below
    // the buttons (112 points above the middle).
    const double by = py - 8;  // the bristles' middle, still around the probe
    roundedRectPath(cr, -22, -76, 44, 80, 16);
    fillVertical(cr, 4, Rgba::bytes(255, 190, 220), -76, Rgba::bytes(220, 120, 180), true);
    stroke(cr, Rgba::bytes(180, 80, 140), 3);
    heartPath(cr, 0, -36, 24, true);
    setColor(cr, Rgba(1, 1, 1, 0.85));
    cairo_fill(cr);
    // Drawn before the bristles and ending at their lower edge: with the default probe, by is 95,
    // so the rod stops at y = 81.
    rod(cr, 0, 4, px + 4, by - 14, 5, Rgba::bytes(120, 120, 130));
    ellipsePath(cr, px, by, 10, 14);
    setColor(cr, t);
    cairo_fill(cr);
    // Seven cross lines, 4 units apart, gathered into one path and stroked once; the middle one
    // sticks out 2 units past the ellipse on each side.
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, px - 12, by + i * 4);
        cairo_line_to(cr, px + 12, by + i * 4);
    }
    stroke(cr, t.lighter(-0.3), 1.6);
}

void earringThumb(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // The card is laid out from the corner, so it must come before placeAt moves the origin to the
    // middle.
    swatchCard(cr, w, h, false);
    c.placeAt(0, 0);
    int v = a.params.integer("variant", 1);
    if (v <= 1) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, h * 0.3, 0, 2 * kPi);
        // Moving here starts a separate sub-path, so no line joins the slash to the ring, and one
        // stroke draws both as a "none" sign.
        cairo_move_to(cr, -h * 0.2, -h * 0.2);
        cairo_line_to(cr, h * 0.2, h * 0.2);
        stroke(cr, Rgba::bytes(220, 80, 100), 5);
        return;
    }
    for (int side : {-1, 1}) earring(cr, side * w * 0.2, h * 0.3, 0.8, v);
}

void crownThumb(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    swatchCard(cr, w, h, false);
    c.placeAt(0, 0);
    // For a crown y is the base, so it is set below the middle to leave room for the points above.
    tiara(cr, 0, -h * 0.12, w * 0.8, a.params.integer("variant", 1));
}

}  // namespace assetgen::draw
