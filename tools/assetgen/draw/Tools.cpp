// Draws the dragged tools in a sprite-centred, y-up space with their working ends on the probe.
#include "Tools.h"

#include <cmath>

#include "Shapes.h"

namespace assetgen::draw {

namespace {

// Puts the origin at the sprite's centre, y up.
void centred(Canvas& c) {
    c.placeAt(0, 0);
}

// Callers pass doubles they have not set, so both are zeroed first; the sprite's centre is what
// params.point finds there.
void probe(const AssetSpec& a, const char* key, double& x, double& y) {
    x = 0;
    y = 0;
    a.params.point(key, x, y);
}

void bar(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgba& c) {
    rod(cr, x0, y0, x1, y1, width, c);
}

const Rgba kSteel = Rgba::bytes(200, 208, 222);
const Rgba kPink = Rgba::bytes(250, 140, 190);

}  // namespace

void blackheadTool(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    centred(c);
    // A little pore vacuum: a round cup at the centre, the body to the right.
    bar(cr, 20, -10, 100, -50, 34, kPink);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 34, 0, 2 * kPi);
    fillRadial(cr, -8, 8, 40, Rgba::bytes(240, 250, 255), Rgba::bytes(170, 210, 240), true);
    stroke(cr, Rgba::bytes(110, 150, 190), 4);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 14, 0, 2 * kPi);
    setColor(cr, Rgba::bytes(90, 120, 160));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // The dots step 6 down for every 12 across, the same slope as the body's 40 for 80.
        cairo_arc(cr, 70 + i * 12, -38 - i * 6, 4, 0, 2 * kPi);
        setColor(cr, Rgba(1, 1, 1, 0.9));
        cairo_fill(cr);
    }
}

void tweezers(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    centred(c);
    double tx, ty;
    probe(a, "probe", tx, ty);
    // Any value but 0 means open. The points end at 0.3 of the gap on each side of the probe: 9.6
    // apart when open, 1.2 when closed.
    double gap = a.params.integer("open", 1) ? 16 : 2;
    // Two arms joined at the right end, their points meeting at the probe.
    for (int s : {-1, 1}) {
        // The right end stays at x = 140 while the tip follows the probe; the whole tool moves up
        // or down with ty.
        cairo_move_to(cr, 140, ty + s * 4);
        cairo_curve_to(cr, 80, ty + s * (gap + 12), -60, ty + s * (gap + 2), tx + 6,
                       ty + s * gap * 0.3);
        stroke(cr, kSteel.lighter(-0.45), 15);
        cairo_move_to(cr, 140, ty + s * 4);
        cairo_curve_to(cr, 80, ty + s * (gap + 12), -60, ty + s * (gap + 2), tx + 6,
                       ty + s * gap * 0.3);
        // Width 11 over the dark 15 leaves an edge of 2 on each side.
        stroke(cr, kSteel, 11);
    }
    // Painted after the arms, to cover the place where their ends meet.
    roundedRectPath(cr, 110, ty - 14, 40, 28, 10);
    setColor(cr, kPink);
    cairo_fill(cr);
    for (int s : {-1, 1}) {
        ellipsePath(cr, 40, ty + s * (gap + 9), 30, 6);
        setColor(cr, kPink.withAlpha(0.85));
        cairo_fill(cr);
    }
    sparkle(cr, tx, ty, 9, Rgba(1, 1, 1, 0.9));
}

void steamer(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    centred(c);
    roundedRectPath(cr, -70, -80, 140, 110, 30);
    fillVertical(cr, 30, Rgba::bytes(255, 255, 255), -80, Rgba::bytes(200, 225, 245), true);
    stroke(cr, Rgba::bytes(120, 160, 200), 4);
    // The nozzle up top, puffing.
    bar(cr, 0, 30, 20, 60, 24, Rgba::bytes(170, 210, 240));
    for (int i = 0; i < 3; ++i) {
        // Each puff moves 18 right and 8 up and shrinks, from 60 by 30 to 36 by 20, so the steam
        // seems to drift off.
        cloudPath(cr, 40 + i * 18, 70 + i * 8, 60 - i * 12, 30 - i * 5);
        setColor(cr, Rgba(1, 1, 1, 0.75));
        cairo_fill(cr);
    }
    roundedRectPath(cr, -40, -50, 80, 30, 10);
    setColor(cr, Rgba::bytes(150, 210, 170));
    cairo_fill(cr);
}

void pimpleTool(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    centred(c);
    double tx, ty;
    probe(a, "probe", tx, ty);
    // The finger holds the tool 350 left of and 250 above the sprite's centre; the loop at its
    // tip is where the game looks for pimples.
    double fx = -350, fy = 250, dx = fx - tx, dy = fy - ty, len = std::hypot(dx, dy);
    // Unit vector from the loop towards the finger, which needs the probe to lie away from (-350,
    // 250). For a probe at (0, 0) the length is about 430 and the vector about (-0.81, 0.58).
    double ux = dx / len, uy = dy / len;
    // The grip runs on 170 beyond the finger: with the probe at (0, 0) it ends near (-488, 349).
    double ex = fx + ux * 170, ey = fy + uy * 170;
    // Starts 14 out from the probe, on the loop's own radius, so the middle of the loop stays
    // open.
    bar(cr, tx + ux * 14, ty + uy * 14, fx, fy, 10, kSteel);
    // Begins 20 back towards the loop, to overlap the steel rod and hide the joint.
    bar(cr, fx - ux * 20, fy - uy * 20, ex, ey, 30, kPink);
    cairo_new_path(cr);
    cairo_arc(cr, tx, ty, 14, 0, 2 * kPi);
    stroke(cr, kSteel.lighter(-0.45), 8);
    cairo_new_path(cr);
    cairo_arc(cr, tx, ty, 14, 0, 2 * kPi);
    stroke(cr, kSteel, 5);
    heartPath(cr, ex, ey, 30, true);
    setColor(cr, Rgba::bytes(255, 220, 235));
    cairo_fill(cr);
}

void pimpleToolSmall(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    centred(c);
    // Does not read a probe, so its loop is fixed at (-88, 50). The rod starts about 9 from that
    // centre, inside the radius of 12, so the ring drawn later covers its end.
    bar(cr, -80, 45, -10, 5, 8, kSteel);
    bar(cr, -10, 5, 80, -45, 24, kPink);
    cairo_new_path(cr);
    cairo_arc(cr, -88, 50, 12, 0, 2 * kPi);
    stroke(cr, kSteel.lighter(-0.45), 7);
    cairo_new_path(cr);
    cairo_arc(cr, -88, 50, 12, 0, 2 * kPi);
    stroke(cr, kSteel, 4);
    cairo_new_path(cr);
    cairo_arc(cr, 60, 50, 18, 0, 2 * kPi);
    setColor(cr, Rgba::bytes(240, 110, 110));
    cairo_fill(cr);
}

void ironRoll(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    centred(c);
    double tx, ty;
    probe(a, "probe", tx, ty);
    // The cool roller drum sits where the game tests the dark circles; the handle runs right.
    bar(cr, tx + 30, ty, 150, ty - 20, 26, Rgba::bytes(170, 140, 230));
    // The two struts run from near the drum's ends to the handle at tx + 30. They are drawn before
    // the drum, which hides their inner ends.
    bar(cr, tx, ty + 34, tx + 30, ty, 6, kSteel);
    bar(cr, tx, ty - 34, tx + 30, ty, 6, kSteel);
    roundedRectPath(cr, tx - 22, ty - 40, 44, 80, 18);
    fillVertical(cr, ty + 40, Rgba::bytes(200, 250, 220), ty - 40, Rgba::bytes(110, 200, 160),
                 true);
    stroke(cr, Rgba::bytes(60, 140, 100), 3);
    cairo_move_to(cr, tx - 10, ty + 30);
    cairo_line_to(cr, tx - 10, ty - 30);
    stroke(cr, Rgba(1, 1, 1, 0.6), 5);
}

namespace {

// Paints a dark disc and then a lighter one of 0.88 r, so the rind is the ring left showing. All
// sizes scale with r: at r = 36 the rind is about 4 wide and the seeds lie about 16 from the
// centre.
void cucumberSlice(cairo_t* cr, double x, double y, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    setColor(cr, Rgba::bytes(60, 140, 60));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 0.88, 0, 2 * kPi);
    fillRadial(cr, x, y, r, Rgba::bytes(230, 250, 200), Rgba::bytes(170, 220, 130));
    for (int i = 0; i < 8; ++i) {
        // Eight steps of 45 degrees make a full ring; only the seeds' places turn, each ellipse
        // stays upright.
        double ang = i * kPi / 4;
        ellipsePath(cr, x + std::cos(ang) * r * 0.45, y + std::sin(ang) * r * 0.45, r * 0.06,
                    r * 0.1);
        setColor(cr, Rgba::bytes(250, 255, 230));
        cairo_fill(cr);
    }
}

}  // namespace

void plate(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    centred(c);
    ellipsePath(cr, 0, -10, 105, 55);
    fillRadial(cr, -20, 0, 110, Rgba(1, 1, 1), Rgba::bytes(210, 225, 240), true);
    stroke(cr, Rgba::bytes(150, 170, 200), 4);
    ellipsePath(cr, 0, -6, 70, 34);
    stroke(cr, Rgba::bytes(190, 205, 225), 3);
    int slices = a.params.integer("slices", 2);
    // The layout is meant for up to two slices, centred on -32 and 32; with radius 36 they overlap
    // by 8. A third would be centred on 96 and reach past the plate's edge at 105. A value of 0
    // leaves the plate empty.
    for (int i = 0; i < slices; ++i) cucumberSlice(cr, -32 + i * 64, 4, 36);
}

void cucumber(Canvas& c, const AssetSpec&) {
    centred(c);
    // The slice is 92% of the sprite's width across, which leaves a small margin on both sides.
    cucumberSlice(c.cr(), 0, 0, c.width() * 0.46);
}

void filmBlower(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    centred(c);
    // A little blower that spreads the film: a round body and a wide mouth on the left.
    cairo_new_path(cr);
    cairo_arc(cr, 30, 10, 55, 0, 2 * kPi);
    fillRadial(cr, 15, 25, 70, Rgba::bytes(200, 240, 255), Rgba::bytes(110, 180, 230), true);
    stroke(cr, Rgba::bytes(60, 120, 180), 4);
    // The mouth's right edge at x = -20 lies just inside the body, which reaches to -25, so the
    // two join without a gap.
    cairo_move_to(cr, -20, 30);
    cairo_line_to(cr, -100, 50);
    cairo_line_to(cr, -100, -30);
    cairo_line_to(cr, -20, -10);
    cairo_close_path(cr);
    setColor(cr, Rgba::bytes(150, 210, 245));
    cairo_fill_preserve(cr);
    stroke(cr, Rgba::bytes(60, 120, 180), 4);
    bar(cr, 40, -40, 60, -80, 24, kPink);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // Radii 18, 30 and 42 stay within the body's 55.
        cairo_arc(cr, 30, 10, 18 + i * 12, 0, 2 * kPi);
        stroke(cr, Rgba(1, 1, 1, 0.5), 3);
    }
}

void lipMaskTube(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    centred(c);
    // The tube widens from 40 high at the nozzle to 80 at the cap; the gradient spans the taller
    // end, from 50 down to -30.
    cairo_move_to(cr, -90, 30);
    cairo_line_to(cr, 60, 50);
    cairo_line_to(cr, 60, -30);
    cairo_line_to(cr, -90, -10);
    cairo_close_path(cr);
    fillVertical(cr, 50, Rgba::bytes(255, 240, 248), -30, Rgba::bytes(250, 190, 215), true);
    stroke(cr, Rgba::bytes(220, 130, 170), 4);
    // Starts 2 left of the tube's end and is taller than it, so it covers that edge.
    roundedRectPath(cr, 58, -36, 40, 92, 10);
    setColor(cr, Rgba::bytes(240, 110, 160));
    cairo_fill(cr);
    heartPath(cr, -20, 12, 34, true);
    setColor(cr, Rgba::bytes(240, 110, 160));
    cairo_fill(cr);
    // The drop of balm spans x from -124 to -84 and so covers the nozzle's edge at -90.
    cloudPath(cr, -104, 12, 40, 26);
    setColor(cr, Rgba::bytes(255, 250, 252));
    cairo_fill(cr);
}

void maskBottle(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    centred(c);
    // Jar, outlines and heart take their shades from this one colour, so a single parameter
    // recolours them; lid and label stay pale.
    Rgba m = a.params.color("color", Rgba::bytes(150, 220, 130));
    roundedRectPath(cr, -80, -80, 160, 120, 26);
    fillVertical(cr, 40, m.lighter(0.45), -80, m.lighter(-0.1), true);
    stroke(cr, m.lighter(-0.45), 4);
    // The lid overlaps the top of the jar by 10 and juts out 8 on each side.
    roundedRectPath(cr, -88, 30, 176, 44, 14);
    fillVertical(cr, 74, Rgba(1, 1, 1), 30, Rgba::bytes(220, 225, 235), true);
    stroke(cr, m.lighter(-0.45), 4);
    roundedRectPath(cr, -52, -56, 104, 60, 12);
    setColor(cr, Rgba(1, 1, 1, 0.85));
    cairo_fill(cr);
    // -26 is the middle of the label, which spans -56 to 4.
    heartPath(cr, 0, -26, 40, true);
    setColor(cr, m.lighter(-0.2));
    cairo_fill(cr);
}

void maskBrush(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    centred(c);
    Rgba m = a.params.color("color", Rgba::bytes(150, 220, 130));
    bar(cr, 0, -140, 0, 30, 22, Rgba::bytes(240, 200, 150));
    roundedRectPath(cr, -20, 20, 40, 40, 6);
    setColor(cr, kSteel);
    cairo_fill(cr);
    // The bristles start at 56, inside the steel band that ends at 60, and are drawn last so no
    // gap shows.
    cairo_move_to(cr, -40, 140);
    cairo_curve_to(cr, -44, 90, -30, 60, -20, 56);
    cairo_line_to(cr, 20, 56);
    cairo_curve_to(cr, 30, 60, 44, 90, 40, 140);
    cairo_curve_to(cr, 20, 150, -20, 150, -40, 140);
    cairo_close_path(cr);
    // The cream of the bristles turns into the mask's colour towards the tip, as if it had been
    // dipped.
    fillVertical(cr, 56, Rgba::bytes(250, 245, 235), 145, m, true);
    stroke(cr, m.lighter(-0.4), 3);
}

void towel(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    centred(c);
    double w = c.width(), h = c.height();
    Rgba t = a.params.color("color", Rgba::bytes(130, 200, 240));
    // An inset of 8 on each side keeps the whole outline, 4 wide, inside the sprite.
    roundedRectPath(cr, -w / 2 + 8, -h / 2 + 8, w - 16, h - 16, 30);
    fillVertical(cr, h / 2, t.lighter(0.45), -h / 2, t.lighter(0.05), true);
    stroke(cr, t.lighter(-0.35), 4);
    for (int i = 0; i < 2; ++i) {
        double y = h / 2 - 60 - i * 24;
        cairo_move_to(cr, -w / 2 + 10, y);
        cairo_line_to(cr, w / 2 - 10, y);
        stroke(cr, Rgba(1, 1, 1, 0.85), 10);
    }
    Dice dice(12);
    for (int i = 0; i < 40; ++i) {
        cairo_new_path(cr);
        // The upper limit keeps the specks below the lower stripe, which lies at h / 2 - 84. The
        // towel must be taller than 130 for this range to run upwards.
        cairo_arc(cr, dice.range(-w / 2 + 20, w / 2 - 20), dice.range(-h / 2 + 20, h / 2 - 110),
                  2.5, 0, 2 * kPi);
        setColor(cr, t.lighter(-0.12).withAlpha(0.6));
        cairo_fill(cr);
    }
    heartPath(cr, 0, -h / 2 + 60, 40, true);
    setColor(cr, Rgba(1, 1, 1, 0.8));
    cairo_fill(cr);
}

void handShower(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    centred(c);
    double h = c.height(), wx = 0, wy = 0;
    probe(a, "water", wx, wy);
    // A long hose from below the window up to a round head; its spray points up and to the left,
    // where the game lets the water out.
    double hx = wx + 45, hy = wy - 50;
    cairo_move_to(cr, 10, -h / 2);
    cairo_curve_to(cr, 50, -h / 4, -40, 0, hx + 20, hy - 70);
    stroke(cr, Rgba::bytes(150, 160, 180), 18);
    cairo_move_to(cr, 10, -h / 2);
    cairo_curve_to(cr, 50, -h / 4, -40, 0, hx + 20, hy - 70);
    stroke(cr, kSteel, 12);
    // Starts 10 below the end of the hose, so the two overlap; the head drawn next covers the
    // upper end.
    bar(cr, hx + 20, hy - 80, hx + 5, hy - 20, 26, Rgba::bytes(120, 200, 240));
    // The turn of 0.6 radians, about 34 degrees, is kept to the head and its holes; the spray
    // after the restore needs plain sprite coordinates again.
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, 0.6);
    ellipsePath(cr, 0, 0, 46, 26);
    fillRadial(cr, -10, 8, 50, Rgba::bytes(235, 245, 255), Rgba::bytes(160, 190, 220), true);
    stroke(cr, Rgba::bytes(90, 120, 160), 4);
    for (int i = -2; i <= 2; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, i * 14, 8, 3.5, 0, 2 * kPi);
        setColor(cr, Rgba::bytes(90, 140, 200));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, hx - 20 + i * 10, hy + 20);
        // The jets start 10 apart and end 12 apart, so they fan out slightly. With water at (0, 0)
        // the first runs from (25, -30) to (-10, 14).
        cairo_line_to(cr, wx - 10 + i * 12, wy + 14);
        stroke(cr, Rgba::bytes(120, 190, 250, 180), 4);
    }
}

void clockFace(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    centred(c);
    // Leaves room for the bells, whose tops reach 1.13 r: in a sprite 100 wide and high r is 42
    // and they end at about 47.5 of the 50 available.
    double r = c.width() * 0.42;
    for (int s : {-1, 1}) {
        cairo_new_path(cr);
        // Bells go first so that the face covers their lower parts.
        cairo_arc(cr, s * r * 0.7, r * 0.85, r * 0.28, 0, 2 * kPi);
        setColor(cr, Rgba::bytes(250, 120, 160));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    setColor(cr, Rgba::bytes(250, 120, 160));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r * 0.84, 0, 2 * kPi);
    setColor(cr, Rgba(1, 1, 1));
    cairo_fill(cr);
    for (int i = 0; i < 12; ++i) {
        double ang = i * kPi / 6;
        // Each move starts a separate piece of the path, so the one stroke after the loop draws
        // all twelve ticks.
        cairo_move_to(cr, std::cos(ang) * r * 0.7, std::sin(ang) * r * 0.7);
        cairo_line_to(cr, std::cos(ang) * r * 0.8, std::sin(ang) * r * 0.8);
    }
    stroke(cr, Rgba::bytes(150, 90, 130), 4);
}

void clockHand(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // It turns about its foot (anchor at the bottom middle).
    cairo_move_to(cr, w / 2, h - 4);
    cairo_line_to(cr, w / 2, 8);
    stroke(cr, Rgba::bytes(220, 60, 90), w * 0.45);
    cairo_new_path(cr);
    // The hub hides the foot of the hand and stays 1 clear of the sides and bottom: with w = 20
    // its radius is 9, centred 10 above the lower edge.
    cairo_arc(cr, w / 2, h - w / 2, w / 2 - 1, 0, 2 * kPi);
    setColor(cr, Rgba::bytes(120, 40, 70));
    cairo_fill(cr);
}

void waterDrop(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    cairo_move_to(cr, w / 2, 2);
    cairo_curve_to(cr, w * 0.6, h * 0.3, w - 2, h * 0.5, w - 2, h * 0.68);
    // With y downwards, 0 to pi runs from the right side through the bottom to the left. It starts
    // where the curve ended and stops where the next begins, so the outline has no corners there.
    // The drop fits while w / 2 - 2 is at most 0.32 h.
    cairo_arc(cr, w / 2, h * 0.68, w / 2 - 2, 0, kPi);
    cairo_curve_to(cr, 2, h * 0.5, w * 0.4, h * 0.3, w / 2, 2);
    cairo_close_path(cr);
    fillRadial(cr, w * 0.4, h * 0.6, h * 0.5, Rgba::bytes(230, 248, 255, 240),
               Rgba::bytes(90, 170, 240, 220), true);
    // Keeps at least 1 of outline on drops less than 20 wide, where 5% would be thinner.
    stroke(cr, Rgba::bytes(60, 130, 210, 230), std::max(1.0, w * 0.05));
    ellipsePath(cr, w * 0.36, h * 0.62, w * 0.1, h * 0.1);
    setColor(cr, Rgba(1, 1, 1, 0.9));
    cairo_fill(cr);
}

}  // namespace assetgen::draw
