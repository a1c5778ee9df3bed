// Draws the dress-up room: the full-length princess, her gowns, wardrobe layers and thumbnails.
#include "Dressup.h"

#include <cmath>

#include "Makeup.h"
#include "Princess.h"
#include "Shapes.h"
#include "Ui.h"

namespace assetgen::draw {

namespace {

// Where the full-length princess stands, in design points.
struct Figure {
    Face face = faceNamed("dressup");
    double x = 340;  // her middle, under the wings
    double shoulderY = 655, chestY = 630, waistY = 600, hipY = 545;
    double wristY = 539, handDx = 87;  // hands at her sides; the right wrist at (427, 539)
    double ankleY = 95;
};

// Changing a value here moves the layers that read it together, but not positions written as plain
// numbers, such as the 600 in wings.
const Figure kFig;

Rgba variantColour(int v) {
    const Rgba colours[10] = {Rgba::bytes(255, 140, 190), Rgba::bytes(180, 150, 250),
                              Rgba::bytes(120, 200, 250), Rgba::bytes(255, 200, 110),
                              Rgba::bytes(140, 220, 170), Rgba::bytes(250, 110, 120),
                              Rgba::bytes(250, 240, 250), Rgba::bytes(120, 140, 240),
                              Rgba::bytes(255, 170, 120), Rgba::bytes(200, 120, 220)};
    // Variants count from 1 and wrap: 1 and 11 take the first colour, 0 the last. Adding 10 keeps
    // the index from going negative down to v = -9.
    return colours[(v - 1 + 10) % 10];
}

// Strokes the line twice, first 5 wider in the outline colour, so 2.5 points of outline show on
// each side of the skin.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    stroke(cr, palette::kOutline, width + 5);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    stroke(cr, palette::kSkin, width);
}

// The gown of `variant`, drawn for the figure: narrow down to the hips so the hands and the
// bracelet stay in sight, then a skirt of the variant's cut.
void gownFor(cairo_t* cr, const Figure& f, int v, double s = 1.0, double ox = 0, double oy = 0) {
    Rgba c = variantColour(v);
    cairo_save(cr);
    // Translating before scaling puts a design point p at ox + s × p, so the offset itself is not
    // scaled; dressThumb counts on this.
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, s, s);
    double x = f.x, hem = v == 3 ? 300 : v == 5 ? 200 : 110;
    double flare = v == 2 ? 230 : v == 3 ? 150 : v == 4 ? 200 : 250;
    // Skirt.
    cairo_new_path(cr);
    cairo_move_to(cr, x - 48, f.waistY);
    cairo_curve_to(cr, x - 52, f.hipY - 40, x - flare * 0.8, hem + 90, x - flare, hem);
    int scallops = v == 4 ? 9 : 6;
    // Splits the hem, 2 × flare wide, into equal pieces from left to right. Variant 4 gets nine
    // points, each 400 / 9 = 44.4 wide. Variant 1 gets six arcs of 500 / 6 = 83.3, which dip 18
    // below the hem because the curve reaches three quarters of the way to its control points.
    for (int i = 0; i < scallops; ++i) {
        double x0 = x - flare + i * 2 * flare / scallops, x1 = x0 + 2 * flare / scallops;
        if (v == 4)
            cairo_line_to(cr, (x0 + x1) / 2, hem - 22), cairo_line_to(cr, x1, hem);
        else
            cairo_curve_to(cr, x0, hem - 24, x1, hem - 24, x1, hem);
    }
    cairo_curve_to(cr, x + flare * 0.8, hem + 90, x + 52, f.hipY - 40, x + 48, f.waistY);
    cairo_close_path(cr);
    fillVertical(cr, f.waistY, c.lighter(0.3), hem, c.lighter(-0.12), true);
    stroke(cr, c.lighter(-0.4), 3);
    // Layers, folds or dots, by variant.
    if (v == 2 || v == 5) {
        for (int row = 1; row <= 3; ++row) {
            // The rows sit at quarters of the way from hip to hem and widen with the skirt. For
            // variant 2 the first is at y = 436.25 with half = 99.5, the third at 218.75 with
            // 186.5.
            double y = f.hipY - row * (f.hipY - hem) / 4, half = 56 + (flare - 56) * row / 4.0;
            cairo_move_to(cr, x - half, y);
            for (int i = 0; i < 6; ++i)
                cairo_curve_to(cr, x - half + (i + 0.3) * half / 3, y - 16,
                               x - half + (i + 0.7) * half / 3, y - 16,
                               x - half + (i + 1) * half / 3, y);
            stroke(cr, c.lighter(0.45), 5);
        }
    } else {
        for (int i = -2; i <= 2; ++i) {
            cairo_move_to(cr, x + i * 16, f.hipY);
            cairo_curve_to(cr, x + i * 30, f.hipY - 120, x + i * flare * 0.32, hem + 80,
                           x + i * flare * 0.38, hem + 8);
        }
        stroke(cr, c.lighter(-0.2).withAlpha(0.6), 3);
    }
    // Seeding from the variant alone gives dress and dressThumb the same pattern.
    Dice dice(static_cast<unsigned>(v * 13));
    for (int i = 0; i < 10; ++i) {
        double t = dice.uniform(), y = f.hipY - (f.hipY - hem) * (0.1 + 0.85 * t);
        // The spread widens towards the hem as t grows, with 0.8 holding the decorations in from
        // the edges. For variant 1, t = 0.5 gives y of about 316.6 and half = 122.4.
        double half = (56 + (flare - 56) * t) * 0.8;
        double px = x + dice.range(-half, half);
        if (v % 2)
            sparkle(cr, px, y, 9, Rgba(1, 1, 1, 0.9));
        else
            heartPath(cr, px, y, 16, true), setColor(cr, Rgba(1, 1, 1, 0.7)), cairo_fill(cr);
    }
    // Bodice with little puff sleeves.
    cairo_new_path(cr);
    cairo_move_to(cr, x - 62, f.shoulderY);
    cairo_curve_to(cr, x - 52, f.chestY, x - 44, f.waistY + 20, x - 48, f.waistY - 4);
    cairo_line_to(cr, x + 48, f.waistY - 4);
    cairo_curve_to(cr, x + 44, f.waistY + 20, x + 52, f.chestY, x + 62, f.shoulderY);
    cairo_curve_to(cr, x + 25, f.shoulderY - 26, x - 25, f.shoulderY - 26, x - 62, f.shoulderY);
    cairo_close_path(cr);
    fillVertical(cr, f.shoulderY, c.lighter(0.35), f.waistY, c, true);
    stroke(cr, c.lighter(-0.4), 3);
    for (int side : {-1, 1}) {
        ellipsePath(cr, x + side * 72, f.shoulderY - 6, 22, 18);
        setColor(cr, c.lighter(0.45));
        cairo_fill_preserve(cr);
        stroke(cr, c.lighter(-0.4), 2.5);
    }
    // The belt covers the seam where the bodice ends at waistY - 4 and the skirt begins at waistY.
    roundedRectPath(cr, x - 50, f.waistY - 12, 100, 20, 8);
    setColor(cr, c.lighter(0.55));
    cairo_fill(cr);
    heartPath(cr, x, f.waistY - 2, 26, true);
    setColor(cr, c.lighter(-0.3));
    cairo_fill(cr);
    cairo_restore(cr);
}

void shoePair(cairo_t* cr, double x, double y, double s, int v) {
    Rgba c = variantColour(v + 2);
    for (int side : {-1, 1}) {
        // Both shoes point the same way, so the pair reaches from 58 × s left of x to 62 × s right
        // of it. At s = 1 the offset of 30 matches where body ends the legs.
        double sx = x + side * 30 * s;
        cairo_new_path(cr);
        cairo_move_to(cr, sx - 26 * s, y);
        cairo_curve_to(cr, sx - 28 * s, y + 26 * s, sx + 4 * s, y + 30 * s, sx + 16 * s,
                       y + 16 * s);
        cairo_curve_to(cr, sx + 26 * s, y + 8 * s, sx + 32 * s, y + 4 * s, sx + 32 * s, y);
        cairo_close_path(cr);
        fillVertical(cr, y + 28 * s, c.lighter(0.35), y, c.lighter(-0.1), true);
        stroke(cr, c.lighter(-0.45), 2.5 * s);
        if (v % 2 == 0) rod(cr, sx - 22 * s, y, sx - 22 * s, y - 12 * s, 6 * s, c.lighter(-0.3));
        if (v % 3 == 0)
            heartPath(cr, sx + 2 * s, y + 14 * s, 14 * s, true), setColor(cr, Rgba(1, 1, 1, 0.85)),
                cairo_fill(cr);
        else
            sparkle(cr, sx + 4 * s, y + 16 * s, 7 * s, Rgba(1, 1, 1, 0.9));
    }
}

void necklaceOn(cairo_t* cr, double x, double y, double s, int v) {
    Rgba gem = variantColour(v + 5);
    cairo_new_path(cr);
    // With y upwards, the angles from 1.15π to 1.85π trace the lower part of the circle, so the
    // chain hangs down to y - 10 × s, and the pendant, centred at y - 12 × s, sits at its lowest
    // point.
    cairo_arc(cr, x, y + 30 * s, 40 * s, 1.15 * kPi, 1.85 * kPi);
    stroke(cr, v % 2 ? palette::kGold : Rgba(1, 1, 1), 4 * s);
    if (v % 2 == 0) {
        for (int i = 0; i < 9; ++i) {
            double a = (1.15 + i * 0.7 / 8) * kPi;
            cairo_new_path(cr);
            cairo_arc(cr, x + 40 * s * std::cos(a), y + 30 * s + 40 * s * std::sin(a), 4.5 * s, 0,
                      2 * kPi);
            setColor(cr, Rgba::bytes(255, 250, 245));
            cairo_fill_preserve(cr);
            stroke(cr, Rgba::bytes(200, 190, 200), 1);
        }
    }
    double py = y - 12 * s;
    switch (v % 3) {
        case 0:
            heartPath(cr, x, py, 22 * s, true);
            break;
        case 1:
            starPath(cr, x, py, 13 * s, 6 * s, 5);
            break;
        default:
            ellipsePath(cr, x, py, 9 * s, 12 * s);
            break;
    }
    setColor(cr, gem);
    cairo_fill(cr);
    sparkle(cr, x + 6 * s, py + 6 * s, 5 * s, Rgba(1, 1, 1));
}

void braceletOn(cairo_t* cr, double x, double y, double s, int v) {
    Rgba gem = variantColour(v);
    ellipsePath(cr, x, y, 20 * s, 9 * s);
    stroke(cr, v % 2 ? palette::kGold : Rgba::bytes(220, 225, 240), 5 * s);
    // Gives 3 to 6 beads for variants from 0 up. Variant 1 has four, at about 1.1π, 1.37π, 1.63π
    // and 1.9π, along the lower half of the ring.
    int beads = 3 + v % 4;
    for (int i = 0; i < beads; ++i) {
        double a = kPi * (1.1 + 0.8 * i / std::max(1, beads - 1));
        cairo_new_path(cr);
        cairo_arc(cr, x + 20 * s * std::cos(a), y + 9 * s * std::sin(a), (3 + v % 3) * s, 0,
                  2 * kPi);
        setColor(cr, gem);
        cairo_fill(cr);
    }
}

void thumbStart(Canvas& c) {
    // The card is laid down first, before placeAt sets the origin that the thumbnails then draw
    // around.
    swatchCard(c.cr(), c.width(), c.height(), false);
    c.placeAt(0, 0);
}

}  // namespace

void dressingRoom(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    c.placeAt(w / 2, h / 2);
    // Walls all round a big arched window (left open for the sky behind), a rug on the floor.
    cairo_rectangle(cr, 0, 0, w, h);
    // Adds the window's arch to the same path as the wall, so that under the even-odd rule the
    // arch counts twice and stays unpainted.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 90, 420);
    cairo_line_to(cr, 90, 780);
    // Going from π down to 0 leads over the top, at 780 + 260 = 1040; cairo_arc would go round
    // below.
    cairo_arc_negative(cr, 350, 780, 260, kPi, 0);
    cairo_line_to(cr, 610, 420);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillVertical(cr, h, Rgba::bytes(235, 215, 250), 0, Rgba::bytes(250, 225, 240));
    // The fill rule is part of Cairo's state, so it is put back before the later shapes are
    // filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Wallpaper dots.
    Dice dice(21);
    for (int i = 0; i < 60; ++i) {
        double x = dice.range(0, w), y = dice.range(260, h);
        // Skips dots that would land in the open window, with a 10-point margin at its sides and
        // sill, so fewer than 60 may appear.
        if (x > 80 && x < 620 && y > 410) continue;
        heartPath(cr, x, y, 14, true);
        setColor(cr, Rgba(1, 1, 1, 0.5));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 90, 420);
    cairo_line_to(cr, 90, 780);
    cairo_arc_negative(cr, 350, 780, 260, kPi, 0);
    cairo_line_to(cr, 610, 420);
    cairo_close_path(cr);
    stroke(cr, Rgba(1, 1, 1), 16);
    cairo_move_to(cr, 350, 420);
    cairo_line_to(cr, 350, 1040);
    cairo_move_to(cr, 90, 700);
    cairo_line_to(cr, 610, 700);
    stroke(cr, Rgba(1, 1, 1, 0.9), 8);
    // Curtains.
    for (int side : {-1, 1}) {
        double x = 350 + side * 290;
        cairo_move_to(cr, x - 50, h);
        cairo_curve_to(cr, x - 30, 700, x - 60, 500, x - 30, 380);
        cairo_line_to(cr, x + 40, 380);
        cairo_curve_to(cr, x + 20, 600, x + 50, 800, x + 40, h);
        cairo_close_path(cr);
        fillVertical(cr, h, Rgba::bytes(250, 150, 200), 380, Rgba::bytes(230, 110, 170), true);
        stroke(cr, Rgba::bytes(200, 80, 140), 3);
    }
    // Floor and a round rug.
    cairo_rectangle(cr, 0, 0, w, 300);
    fillVertical(cr, 300, Rgba::bytes(240, 200, 170), 0, Rgba::bytes(220, 170, 140));
    ellipsePath(cr, 350, 110, 300, 70);
    setColor(cr, Rgba::bytes(255, 190, 220));
    cairo_fill_preserve(cr);
    stroke(cr, Rgba(1, 1, 1), 6);
}

void body(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    // Shoes, dress, necklace, earrings, crown and hair use the same point, which keeps them
    // aligned with the body.
    c.placeAt(384, 512);
    const Figure& f = kFig;
    // Legs, arms hanging at her sides, a white slip, then head and neck.
    for (int side : {-1, 1}) limb(cr, f.x + side * 22, f.hipY, f.x + side * 30, f.ankleY, 24);
    for (int side : {-1, 1}) {
        limb(cr, f.x + side * 70, f.shoulderY - 4, f.x + side * (f.handDx + 2), f.wristY + 30, 20);
        limb(cr, f.x + side * (f.handDx + 2), f.wristY + 30, f.x + side * f.handDx, f.wristY - 6,
             18);
        ellipsePath(cr, f.x + side * f.handDx, f.wristY - 20, 13, 17);
        setColor(cr, palette::kSkin);
        cairo_fill_preserve(cr);
        stroke(cr, palette::kOutline, 2.5);
    }
    // Drawn after the legs so that the slip, reaching down to 525, hides their tops at 545.
    cairo_new_path(cr);
    cairo_move_to(cr, f.x - 46, f.shoulderY - 10);
    cairo_line_to(cr, f.x + 46, f.shoulderY - 10);
    cairo_line_to(cr, f.x + 54, f.hipY - 20);
    cairo_line_to(cr, f.x - 54, f.hipY - 20);
    cairo_close_path(cr);
    setColor(cr, Rgba(1, 1, 1));
    cairo_fill_preserve(cr);
    stroke(cr, Rgba::bytes(220, 210, 230), 3);
    headAndNeck(cr, f.face);
    nose(cr, f.face);
    blush(cr, f.face, Rgba::bytes(255, 170, 180, 120));
}

void wings(Canvas& c, const AssetSpec& a) {
    double x = 341.33, y = 487.62;
    // The point from the manifest line replaces the default when "at" is given; the wings
    // themselves are still drawn in figure coordinates.
    a.params.point("at", x, y);
    c.placeAt(x, y);
    // Spread from her shoulder blades.
    fairyWings(c.cr(), kFig.x, 600, 640, a.params.integer("variant", 1));
}

void bracelet(Canvas& c, const AssetSpec& a) {
    double x = 426.67, y = 538.95;
    a.params.point("at", x, y);
    c.placeAt(x, y);
    braceletOn(c.cr(), kFig.x + kFig.handDx, kFig.wristY, 1.0, a.params.integer("variant", 1));
}

void shoes(Canvas& c, const AssetSpec& a) {
    c.placeAt(384, 512);
    shoePair(c.cr(), kFig.x, kFig.ankleY - 30, 1.0, a.params.integer("variant", 1));
}

void dress(Canvas& c, const AssetSpec& a) {
    c.placeAt(384, 512);
    gownFor(c.cr(), kFig, a.params.integer("variant", 1));
}

void necklace(Canvas& c, const AssetSpec& a) {
    c.placeAt(384, 512);
    necklaceOn(c.cr(), kFig.x, kFig.shoulderY + 8, 1.0, a.params.integer("variant", 1));
}

void dressEarrings(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    c.placeAt(384, 512);
    int v = a.params.integer("variant", 1);
    if (v <= 1) return;  // 1 is "no earrings"
    const Face& f = kFig.face;
    for (int side : {-1, 1}) earring(cr, f.cx + side * f.rx * 0.99, f.cy - 28 * f.k, 0.55, v);
}

void dressCrown(Canvas& c, const AssetSpec& a) {
    c.placeAt(384, 512);
    const Face& f = kFig.face;
    tiara(c.cr(), f.cx, f.cy + f.ry + 40 * f.k, 2 * f.rx * 0.85, a.params.integer("variant", 1));
}

void dressHair(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    c.placeAt(384, 512);
    int style = a.params.integer("style", 2);
    // Back hair goes first so the front strands cover it; both share one tintable picture, with no
    // face between them.
    hairBack(cr, kFig.face, style, palette::kTintable);
    hairFront(cr, kFig.face, style, palette::kTintable);
}

void sidePanel(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // Inset by 4, the 6-wide border reaches 3 further out and so stays 1 inside the picture's
    // edge.
    roundedRectPath(cr, 4, 4, w - 8, h - 8, 30);
    fillVertical(cr, 0, Rgba::bytes(255, 240, 250, 235), h, Rgba::bytes(235, 200, 245, 235), true);
    setColor(cr, Rgba(1, 1, 1));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (double y = 30; y < h; y += 60) sparkle(cr, 18, y, 6, Rgba(1, 1, 1, 0.8));
}

void dressThumb(Canvas& c, const AssetSpec& a) {
    thumbStart(c);
    // The whole gown, shrunk into the card.
    // Small enough that the widest hem stays inside the card.
    const double s = 0.33;
    // Puts design point (340, 380) at (0, -4). The widest flare of 250 becomes 82.5 on each side
    // of the middle.
    gownFor(c.cr(), kFig, a.params.integer("variant", 1), s, -kFig.x * s, -380 * s - 4);
}

void necklaceThumb(Canvas& c, const AssetSpec& a) {
    thumbStart(c);
    necklaceOn(c.cr(), 0, 10, 1.7, a.params.integer("variant", 1));
}

void braceletThumb(Canvas& c, const AssetSpec& a) {
    thumbStart(c);
    braceletOn(c.cr(), 0, 0, 2.6, a.params.integer("variant", 1));
}

void shoesThumb(Canvas& c, const AssetSpec& a) {
    thumbStart(c);
    // The pair spans 120 × s across, from 58 × s left of its middle: centred, inside the card.
    const double s = 1.7;
    // With the shift of 3.4 to the left the pair reaches about 102 to either side of the middle.
    shoePair(c.cr(), -2 * s, -10, s, a.params.integer("variant", 1));
}

void wingsThumb(Canvas& c, const AssetSpec& a) {
    thumbStart(c);
    fairyWings(c.cr(), 0, 0, 150, a.params.integer("variant", 1));
}

void hairThumb(Canvas& c, const AssetSpec& a) {
    // No card: the game tints the whole picture, and only the hair should take it.
    c.placeAt(0, 0);
    hairstyleForTint(c.cr(), faceAt(0, 16, 0.24), a.params.integer("style", 1));
}

}  // namespace assetgen::draw
