// Draws the night and day skies with stars, hills and castle, the moon, clouds, splash and loading.
#include "Sky.h"

#include <cmath>

#include "Princess.h"
#include "Shapes.h"
#include "Text.h"

namespace assetgen::draw {

namespace {

// Each star draws its numbers in separate declarations, which fixes their order, so a seed gives
// the same sky on each run. Adding or reordering a draw shifts the stars that follow. A count of
// zero paints nothing.
void scatterStars(cairo_t* cr, unsigned seed, int count, double w, double yFrom, double yTo) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        double x = dice.range(0, w), y = dice.range(yFrom, yTo), r = dice.range(0.8, 2.6);
        double a = dice.range(0.4, 1.0);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        setColor(cr, Rgba(1, 1, 0.92, a));
        cairo_fill(cr);
        // Radii run from 0.8 to 2.6, so about one star in six, 0.3 / 1.8, also gets a twinkle four
        // times its radius and a little fainter than the dot.
        if (r > 2.3) sparkle(cr, x, y, r * 4, Rgba(1, 1, 0.9, a * 0.8));
    }
}

// Rolling hills along the bottom, in design points (y up).
void hills(cairo_t* cr, double w, const Rgba& back, const Rgba& front) {
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, 230);
    cairo_curve_to(cr, 180, 320, 330, 190, 470, 250);
    // Only the end point follows w; the control points stay at 600 and 700, so the curve needs a
    // window wider than 700 to run smoothly to the edge.
    cairo_curve_to(cr, 600, 300, 700, 260, w, 280);
    cairo_line_to(cr, w, 0);
    cairo_close_path(cr);
    setColor(cr, back);
    cairo_fill(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, 150);
    cairo_curve_to(cr, 200, 220, 420, 120, 560, 170);
    cairo_curve_to(cr, 650, 200, 720, 180, w, 160);
    cairo_line_to(cr, w, 0);
    cairo_close_path(cr);
    setColor(cr, front);
    cairo_fill(cr);
}

// A little castle silhouette on the far hill, windows lit.
void castle(cairo_t* cr, double x, double y, double s, const Rgba& wall, const Rgba& light) {
    // The first number is a tower's offset from x and the last its wall height, both multiplied by
    // s. At s = 0.9 the tower of 130 gets a wall 117 high and a roof 36 higher.
    const double towers[][3] = {{-60, 0, 90}, {-22, 0, 130}, {22, 0, 110}, {60, 0, 80}};
    for (const auto& t : towers) {
        cairo_rectangle(cr, x + (t[0] - 14) * s, y, 28 * s, t[2] * s);
        cairo_move_to(cr, x + (t[0] - 20) * s, y + t[2] * s);
        cairo_line_to(cr, x + t[0] * s, y + (t[2] + 40) * s);
        cairo_line_to(cr, x + (t[0] + 20) * s, y + t[2] * s);
        cairo_close_path(cr);
    }
    // Towers, roofs and this wall share one path and one fill. The wall overlaps the towers, which
    // cairo's default winding rule merges because the rectangles run the same way round. The roofs
    // run the other way, so a wall higher than the lowest tower's 80 would cut holes in them.
    cairo_rectangle(cr, x - 70 * s, y, 140 * s, 60 * s);
    setColor(cr, wall);
    cairo_fill(cr);
    for (const auto& t : towers) {
        roundedRectPath(cr, x + (t[0] - 5) * s, y + (t[2] - 34) * s, 10 * s, 16 * s, 4 * s);
        setColor(cr, light);
        cairo_fill(cr);
    }
}

}  // namespace

void nightSky(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // Puts the point (w / 2, h / 2) at the sprite's centre, so (0, 0) is the bottom left corner
    // and (w, h) the top right.
    c.placeAt(w / 2, h / 2);
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, h, Rgba::bytes(34, 30, 96), 0, Rgba::bytes(150, 90, 170));
    glow(cr, w * 0.5, 330, 420, Rgba::bytes(255, 170, 200, 90));
    scatterStars(cr, 7, 140, w, 300, h);
    // Must come before the hills: the back hill stays at or above 250 from x = 470 on, so it hides
    // the castle's flat foot.
    castle(cr, 600, 250, 0.9, Rgba::bytes(90, 60, 130), Rgba::bytes(255, 225, 140));
    hills(cr, w, Rgba::bytes(96, 70, 150), Rgba::bytes(70, 52, 122));
    // Fireflies over the grass.
    Dice dice(11);
    for (int i = 0; i < 18; ++i)
        glow(cr, dice.range(20, w - 20), dice.range(20, 200), dice.range(5, 10),
             Rgba::bytes(255, 240, 150, 200));
}

void starOverlay(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    // Gives the same coordinates as nightSky when the window is 768 by 1024.
    c.placeAt(384, 512);
    // The wishing star high on the left, and a few twinkles across the sky.
    glow(cr, 150, 880, 110, Rgba::bytes(255, 250, 200, 150));
    // The fill below preserves this path, so the stroke after it outlines the same star.
    starPath(cr, 150, 876, 52, 22, 5);
    fillRadial(cr, 150, 880, 52, Rgba::bytes(255, 255, 235), Rgba::bytes(255, 205, 70), true);
    setColor(cr, Rgba::bytes(245, 170, 40));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // A face on the star: closed happy eyes and a smile.
    for (int s : {-1, 1}) {
        cairo_new_path(cr);
        // With y upwards, 0 to pi passes over the top and gives arched eyes; the mouth uses pi to
        // 2 pi and so bows downwards.
        cairo_arc(cr, 150 + s * 11, 882, 5, 0, kPi);
        setColor(cr, Rgba::bytes(170, 100, 30));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 150, 870, 7, kPi, 2 * kPi);
    // Colour and line width carry over from the last eye, since cairo keeps them after a stroke.
    cairo_stroke(cr);
    const double twinkles[][3] = {{60, 640, 12}, {300, 960, 14}, {470, 800, 10}, {720, 700, 13},
                                  {40, 960, 9},  {250, 620, 8},  {700, 470, 10}, {80, 420, 9}};
    for (const auto& t : twinkles) sparkle(cr, t[0], t[1], t[2], Rgba::bytes(255, 250, 220, 230));
}

void moon(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    c.placeAt(384, 512);
    // A missing value counts as open; any value other than "open" closes the eyes and adds the
    // "z".
    bool open = a.params.str("eyes", "open") == "open";
    double x = 610, y = 875, r = 78;
    glow(cr, x, y, r * 2.1, Rgba::bytes(255, 250, 210, 110));
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    fillRadial(cr, x - 20, y + 20, r * 1.3, Rgba::bytes(255, 252, 225), Rgba::bytes(250, 225, 150),
               true);
    setColor(cr, Rgba::bytes(230, 190, 110));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Offsets from the moon's centre, then a radius. The furthest, at about 48 with radius 10,
    // stays well inside the disc's 78.
    const double craters[][3] = {{-38, -30, 10}, {30, 38, 8}, {44, -18, 6}};
    for (const auto& k : craters) {
        cairo_new_path(cr);
        cairo_arc(cr, x + k[0], y + k[1], k[2], 0, 2 * kPi);
        setColor(cr, Rgba::bytes(240, 210, 140, 150));
        cairo_fill(cr);
    }
    Rgba ink = Rgba::bytes(120, 80, 60);
    for (int s : {-1, 1}) {
        double ex = x + s * 26, ey = y + 10;
        cairo_new_path(cr);
        if (open) {
            ellipsePath(cr, ex, ey, 8, 11);
            setColor(cr, ink);
            cairo_fill(cr);
            cairo_new_path(cr);
            // The glint's offset is not multiplied by s, so both eyes catch the light from the
            // same side.
            cairo_arc(cr, ex + 2.5, ey + 4, 3, 0, 2 * kPi);
            setColor(cr, Rgba(1, 1, 1));
            cairo_fill(cr);
        } else {
            // The lower half circle makes a drooping lid, the reverse of the star's arched eyes.
            cairo_arc(cr, ex, ey + 2, 9, kPi, 2 * kPi);
            setColor(cr, ink);
            cairo_set_line_width(cr, 3.5);
            cairo_stroke(cr);
        }
        ellipsePath(cr, x + s * 42, y - 14, 10, 6);
        setColor(cr, Rgba::bytes(255, 160, 170, 150));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, x, y - 14, 14, 1.15 * kPi, 1.85 * kPi);
    setColor(cr, ink);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    // An outline width of 0 makes label skip the outline, so the empty colour is not used.
    if (!open) label(cr, "z", x + 92, y + 60, 30, Rgba::bytes(255, 250, 220), {}, 0);
}

// Works without placeAt, in canvas space with y growing downwards, so a larger y is lower in the
// picture.
void cloud(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Rgba shade = a.params.color("shade", Rgba::bytes(240, 240, 255));
    // A soft darker underside first, then the puffs over it.
    cloudPath(cr, w / 2, h / 2 + h * 0.09, w * 0.94, h * 0.8);
    setColor(cr, shade.lighter(-0.15).withAlpha(0.55));
    cairo_fill(cr);
    // Sits 0.07 h above the shaded copy. With h = 100 the shaded box spans 19 to 99 and this one
    // 12 to 92, so a strip of shade shows below and both stay inside the sprite.
    cloudPath(cr, w / 2, h / 2 + h * 0.02, w * 0.94, h * 0.8);
    fillVertical(cr, 0, Rgba(1, 1, 1, 0.98), h, shade.withAlpha(0.95));
}

void daySky(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    c.placeAt(w / 2, h / 2);
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, h, Rgba::bytes(110, 180, 250), 0, Rgba::bytes(215, 240, 255));
    glow(cr, 130, 900, 160, Rgba::bytes(255, 250, 200, 200));
    cairo_new_path(cr);
    cairo_arc(cr, 130, 900, 55, 0, 2 * kPi);
    setColor(cr, Rgba::bytes(255, 236, 120));
    cairo_fill(cr);
    const double puffs[][3] = {{520, 760, 220}, {200, 600, 170}, {620, 420, 200}, {120, 300, 150}};
    for (const auto& p : puffs) {
        // All circles of a puff are filled as one path, so their overlaps do not turn denser at
        // this alpha.
        cloudPath(cr, p[0], p[1], p[2], p[2] * 0.45);
        setColor(cr, Rgba(1, 1, 1, 0.75));
        cairo_fill(cr);
    }
    // Far green hills.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, 200);
    cairo_curve_to(cr, 200, 280, 400, 160, 560, 230);
    cairo_curve_to(cr, 650, 270, 720, 240, w, 220);
    cairo_line_to(cr, w, 0);
    cairo_close_path(cr);
    setColor(cr, Rgba::bytes(150, 215, 140));
    cairo_fill(cr);
}

void splash(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    c.placeAt(w / 2, h / 2);
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, h, Rgba::bytes(255, 170, 210), 0, Rgba::bytes(160, 110, 230));
    // Rays from the centre.
    for (int i = 0; i < 18; ++i) {
        // Rays start every 20 degrees and are 5 degrees wide, leaving gaps of 15.
        double a0 = i * 2 * kPi / 18, a1 = a0 + kPi / 36;
        cairo_move_to(cr, w / 2, 600);
        // The length only has to pass the furthest corner, about 712 away in a 768 by 1024 window;
        // cairo clips the rest.
        cairo_line_to(cr, w / 2 + 1400 * std::cos(a0), 600 + 1400 * std::sin(a0));
        cairo_line_to(cr, w / 2 + 1400 * std::cos(a1), 600 + 1400 * std::sin(a1));
        cairo_close_path(cr);
        setColor(cr, Rgba(1, 1, 1, 0.09));
        cairo_fill(cr);
    }
    scatterStars(cr, 3, 60, w, 0, h);
    // The publisher's badge: a round crest with a crown.
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, 600, 150, 0, 2 * kPi);
    fillRadial(cr, w / 2, 640, 170, Rgba::bytes(255, 255, 255), Rgba::bytes(255, 220, 240), true);
    setColor(cr, Rgba::bytes(250, 200, 90));
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    princessBust(cr, w / 2, 590, 0.62, true);
    label(cr, "QUORVIX", w / 2, 860, 86, Rgba(1, 1, 1), Rgba::bytes(150, 70, 170), 10);
    label(cr, "games for little dreamers", w / 2, 790, 30, Rgba::bytes(255, 250, 235),
          Rgba::bytes(150, 70, 170), 5);
    label(cr, "Pelindra", w / 2, 390, 78, Rgba::bytes(255, 240, 130), Rgba::bytes(190, 60, 140), 9);
}

void loading(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    c.placeAt(w / 2, h / 2);
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, h, Rgba::bytes(255, 215, 235), 0, Rgba::bytes(200, 170, 250));
    Dice dice(5);
    for (int i = 0; i < 40; ++i) {
        heartPath(cr, dice.range(0, w), dice.range(0, h), dice.range(12, 34), true);
        setColor(cr, Rgba(1, 1, 1, dice.range(0.2, 0.5)));
        cairo_fill(cr);
    }
    princessBust(cr, w / 2, 560, 1.0, true);
    label(cr, "Pelindra", w / 2, 860, 90, Rgba(1, 1, 1), Rgba::bytes(200, 80, 160), 10);
    label(cr, "Loading...", w / 2, 200, 54, Rgba(1, 1, 1), Rgba::bytes(150, 100, 200), 7);
    for (int i = 0; i < 5; ++i) {
        cairo_new_path(cr);
        // Steps of 50 from -100 to 100 keep the five dots centred on w / 2.
        cairo_arc(cr, w / 2 - 100 + i * 50, 130, 13, 0, 2 * kPi);
        setColor(cr, Rgba::bytes(255, 120 + i * 20, 190, 230));
        cairo_fill(cr);
    }
}

}  // namespace assetgen::draw
