// Draws the princess's gown and arms, and the main menu's waving princess with her wings.
#include "Figure.h"

#include <cmath>

#include "Shapes.h"

namespace assetgen::draw {

namespace {

Rgba gownColour(int variant) {
    const Rgba colours[5] = {Rgba::bytes(255, 140, 190), Rgba::bytes(180, 150, 250),
                             Rgba::bytes(120, 200, 250), Rgba::bytes(255, 200, 110),
                             Rgba::bytes(140, 220, 170)};
    // Wraps round in both directions: 1 gives index 0, 6 gives 0 again and 0 gives 4. The + 5
    // covers values down to -4; below that % would yield a negative index, so callers must not go
    // lower.
    return colours[(variant - 1 + 5) % 5];
}

}  // namespace

void gown(cairo_t* cr, double cx, double shoulderY, double waistY, double hemY, double s,
          int variant) {
    Rgba c = gownColour(variant);
    // The waist has the larger y, since y grows upwards, so skirt is a positive length; fractions
    // of it place the curves between waist and hem.
    double skirt = (waistY - hemY);
    // Skirt: a bell with a scalloped hem.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 60 * s, waistY);
    cairo_curve_to(cr, cx - 110 * s, waistY - skirt * 0.4, cx - 230 * s, hemY + skirt * 0.2,
                   cx - 250 * s, hemY);
    int scallops = 7;
    for (int i = 0; i < scallops; ++i) {
        // Each scallop is 500 * s / 7, about 71.4 * s, wide, and the seventh ends at cx + 250 * s,
        // where the right side of the skirt begins. Control points 26 * s below the hem pull the
        // curve down by three quarters of that, 19.5 * s.
        double x0 = cx - 250 * s + i * 500 * s / scallops, x1 = x0 + 500 * s / scallops;
        cairo_curve_to(cr, x0, hemY - 26 * s, x1, hemY - 26 * s, x1, hemY);
    }
    cairo_curve_to(cr, cx + 230 * s, hemY + skirt * 0.2, cx + 110 * s, waistY - skirt * 0.4,
                   cx + 60 * s, waistY);
    cairo_close_path(cr);
    fillVertical(cr, waistY, c.lighter(0.25), hemY, c.lighter(-0.12), true);
    stroke(cr, c.lighter(-0.4), 3.5 * s);
    // Folds.
    for (int i = -2; i <= 2; ++i) {
        // The five folds are collected in one path and stroked once, so the translucent colour
        // does not build up where they come close.
        cairo_move_to(cr, cx + i * 22 * s, waistY - 10 * s);
        cairo_curve_to(cr, cx + i * 40 * s, waistY - skirt * 0.4, cx + i * 80 * s,
                       hemY + skirt * 0.3, cx + i * 95 * s, hemY + 10 * s);
    }
    stroke(cr, c.lighter(-0.18).withAlpha(0.7), 3 * s);
    // Bodice.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 78 * s, shoulderY);
    cairo_curve_to(cr, cx - 70 * s, shoulderY - 60 * s, cx - 60 * s, waistY + 30 * s, cx - 62 * s,
                   waistY);
    cairo_line_to(cr, cx + 62 * s, waistY);
    cairo_curve_to(cr, cx + 60 * s, waistY + 30 * s, cx + 70 * s, shoulderY - 60 * s, cx + 78 * s,
                   shoulderY);
    cairo_curve_to(cr, cx + 30 * s, shoulderY - 24 * s, cx - 30 * s, shoulderY - 24 * s,
                   cx - 78 * s, shoulderY);
    cairo_close_path(cr);
    fillVertical(cr, shoulderY, c.lighter(0.35), waistY, c, true);
    stroke(cr, c.lighter(-0.4), 3.5 * s);
    // A sash with a bow, and sparkles on the skirt that differ per gown.
    roundedRectPath(cr, cx - 66 * s, waistY - 12 * s, 132 * s, 24 * s, 10 * s);
    setColor(cr, c.lighter(0.55));
    cairo_fill(cr);
    heartPath(cr, cx, waistY, 34 * s, true);
    setColor(cr, c.lighter(-0.3));
    cairo_fill(cr);
    Dice dice(static_cast<unsigned>(variant * 31));
    for (int i = 0; i < 6 + 2 * variant; ++i) {
        double t = dice.uniform(), y = waistY - skirt * (0.15 + 0.8 * t);
        // One t sets both height and reach, which keeps the trim inside the widening bell. At t =
        // 0.5 it lies 55% of the way down, half is 155 * s, and x strays at most 131.75 * s from
        // cx.
        double half = 60 * s + (190 * s) * t;
        double x = cx + dice.range(-half * 0.85, half * 0.85);
        if (variant % 2)
            sparkle(cr, x, y, 9 * s, Rgba(1, 1, 1, 0.9));
        else
            heartPath(cr, x, y, 16 * s, true), setColor(cr, Rgba(1, 1, 1, 0.75)), cairo_fill(cr);
    }
}

void arms(cairo_t* cr, double cx, double shoulderY, double handY, double s) {
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * 72 * s, shoulderY - 6 * s);
        cairo_curve_to(cr, cx + side * 120 * s, shoulderY - 60 * s, cx + side * 110 * s,
                       handY + 40 * s, cx + side * 40 * s, handY);
        stroke(cr, palette::kOutline, 30 * s);
        // The wider outline stroke cleared the path, so the arm is built again in skin colour; 24
        // over 30 leaves 3 * s of outline on each side.
        cairo_move_to(cr, cx + side * 72 * s, shoulderY - 6 * s);
        cairo_curve_to(cr, cx + side * 120 * s, shoulderY - 60 * s, cx + side * 110 * s,
                       handY + 40 * s, cx + side * 40 * s, handY);
        stroke(cr, palette::kSkin, 24 * s);
        cairo_new_path(cr);
        cairo_arc(cr, cx + side * 34 * s, handY, 17 * s, 0, 2 * kPi);
        setColor(cr, palette::kSkin);
        cairo_fill_preserve(cr);
        stroke(cr, palette::kOutline, 3 * s);
    }
    // Puff sleeves.
    for (int side : {-1, 1}) {
        // Both arms must be finished first: the sleeves cover their bare upper ends.
        ellipsePath(cr, cx + side * 80 * s, shoulderY - 14 * s, 34 * s, 28 * s);
        setColor(cr, palette::kDress.lighter(0.35));
        cairo_fill_preserve(cr);
        stroke(cr, palette::kDress.lighter(-0.35), 3 * s);
    }
}

void menuPrincess(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    double x = 384, y = 470;
    a.params.point("at", x, y);
    c.placeAt(x, y);
    bool open = a.params.str("eyes", "open") == "open";
    Face f = faceNamed("menu");
    // The hem and the slippers end above the play and sound buttons (their tops at y 134 and
    // 126), so that both show whole under her.
    double s = 1.0, shoulderY = f.cy - f.ry - 40, waistY = shoulderY - 130, hemY = 162;
    fairyWings(cr, f.cx, shoulderY - 60, 560, 1);
    hairBack(cr, f, 2, palette::kHair);
    gown(cr, f.cx, shoulderY, waistY, hemY, s, 1);
    // Little slippers under the hem.
    for (int side : {-1, 1}) {
        ellipsePath(cr, f.cx + side * 50, hemY - 2, 34, 14);
        setColor(cr, palette::kDress.lighter(-0.3));
        cairo_fill(cr);
    }
    arms(cr, f.cx, shoulderY, waistY + 10, s);
    princessFace(cr, f, open);
    // A wand with a star in her right hand.
    cairo_move_to(cr, f.cx + 40, waistY + 10);
    cairo_line_to(cr, f.cx + 150, waistY + 150);
    setColor(cr, palette::kGold.lighter(-0.2));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    starPath(cr, f.cx + 158, waistY + 160, 28, 12, 5);
    setColor(cr, palette::kGold.lighter(0.2));
    cairo_fill(cr);
    sparkle(cr, f.cx + 190, waistY + 196, 14, Rgba(1, 1, 1));
}

}  // namespace assetgen::draw
