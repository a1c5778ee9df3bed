// Draws the glossy buttons, the "nothing" swatch, the app icon, sparks, star particle and shelf.
#include "Ui.h"

#include <algorithm>
#include <cmath>

#include "Icons.h"
#include "Shapes.h"
#include "Text.h"

namespace assetgen::draw {

namespace {

// A glossy blob: gradient body, darker rim, white shine on the upper half.
void candy(cairo_t* cr, double x, double y, double w, double h, double r, const Rgba& base) {
    // Three layers, each painted over the last: a white shape at full size, the coloured body
    // inset so that a white rim stays visible, then the translucent shine.
    roundedRectPath(cr, x, y, w, h, r);
    setColor(cr, Rgba(1, 1, 1));
    cairo_fill(cr);
    // The rim is 6% of the shorter side but at least 3 units, so a 100 by 100 blob gets 6 and
    // anything under 50 gets 3.
    double inset = std::max(3.0, std::min(w, h) * 0.06);
    // The radius shrinks by the same inset as the sides, which keeps the rim equally wide round
    // the corners.
    roundedRectPath(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, r - inset);
    // The last argument keeps the path after filling, since the stroke below outlines the same
    // shape.
    fillVertical(cr, y, base.lighter(0.35), y + h, base.lighter(-0.2), true);
    setColor(cr, base.lighter(-0.45));
    cairo_set_line_width(cr, std::max(1.5, inset * 0.5));
    cairo_stroke(cr);
    // For a 100 by 100 blob the shine starts 12 in and 9.6 down, and is 76 wide and about 32 tall.
    // The radius is held at 1 or more because twice the inset can use up a small corner.
    roundedRectPath(cr, x + 2 * inset, y + 1.6 * inset, w - 4 * inset, (h - 4 * inset) * 0.42,
                    std::max(1.0, r - 2 * inset));
    fillVertical(cr, y, Rgba(1, 1, 1, 0.65), y + h * 0.5, Rgba(1, 1, 1, 0.05));
}

}  // namespace

void roundButton(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), d = std::min(w, h);
    Rgba base = a.params.color("color", Rgba::bytes(240, 110, 170));
    // The corner radius is half the side, which turns the rounded square into a circle. On a 200
    // by 160 canvas d is 160, so the disc is 156 across, starts at 22, 2 and has radius 78.
    candy(cr, (w - d) / 2 + 2, (h - d) / 2 + 2, d - 4, d - 4, d / 2 - 2, base);
    icon(cr, a.params.str("icon"), w / 2, h / 2 + d * 0.02, d * 0.62, Rgba(1, 1, 1));
}

void pillButton(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Rgba base = a.params.color("color", Rgba::bytes(255, 120, 170));
    candy(cr, 3, 3, w - 6, h - 6, (h - 6) / 2, base);
    // A play triangle before the word.
    double t = h * 0.22, tx = h * 0.55;
    // The tip reaches about 0.75 h from the left, short of the 0.85 h where the room for the word
    // begins.
    cairo_move_to(cr, tx - t * 0.6, h / 2 - t);
    cairo_line_to(cr, tx + t * 0.9, h / 2);
    cairo_line_to(cr, tx - t * 0.6, h / 2 + t);
    cairo_close_path(cr);
    setColor(cr, Rgba(1, 1, 1));
    cairo_fill(cr);
    std::string text = a.params.str("text", "PLAY");
    // The word shrinks to fit by allowing 0.7 of the size per byte of text. At 300 by 100 the room
    // is 200: "PLAY" would fit at 71 and is capped at 42, while eight letters come down to about
    // 36. A non-ASCII letter in UTF-8 counts as several bytes and so shrinks the word more.
    double room = w - h * 1.0,
           size = std::min(h * 0.42, room / (0.7 * static_cast<double>(text.size())));
    label(cr, text, h * 0.85 + room / 2, h / 2, size, Rgba(1, 1, 1), base.lighter(-0.5),
          size * 0.16);
}

void levelButton(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Rgba base = a.params.color("color", Rgba::bytes(250, 130, 180));
    candy(cr, 4, 4, w - 8, h - 8, w * 0.18, base);
    // The window onto the activity.
    double px = w * 0.14, py = h * 0.12, pw = w * 0.72, ph = h * 0.56;
    roundedRectPath(cr, px, py, pw, ph, w * 0.1);
    fillVertical(cr, py, Rgba::bytes(255, 248, 252), py + ph, base.lighter(0.55), true);
    setColor(cr, Rgba(1, 1, 1));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    std::string scene = a.params.str("scene");
    // The scene's offsets and sizes are fractions of the window's height, so the picture scales
    // with the window and stays centred in it.
    double cx = w / 2, cy = py + ph / 2, s = ph;
    if (scene == "makeover") {
        icon(cr, "face", cx, cy, s * 0.85, base.lighter(-0.5));
        ellipsePath(cr, cx - s * 0.14, cy - s * 0.06, s * 0.09, s * 0.07);
        setColor(cr, Rgba::bytes(170, 220, 130));
        cairo_fill(cr);
        sparkle(cr, cx - s * 0.36, cy + s * 0.3, s * 0.1, Rgba(1, 1, 1));
    } else if (scene == "makeup") {
        icon(cr, "shadow", cx - s * 0.12, cy + s * 0.08, s * 0.7, base);
        icon(cr, "lipstick", cx + s * 0.3, cy - s * 0.02, s * 0.75, base.lighter(-0.3));
    } else {
        // Any other scene name, or none, gets the dress picture. The band is drawn second so that
        // it lies over the dress where they meet.
        icon(cr, "dress", cx, cy + s * 0.05, s * 0.75, Rgba::bytes(190, 140, 250));
        icon(cr, "band", cx, cy - s * 0.34, s * 0.36, base);
    }
    sparkle(cr, px + pw - s * 0.08, py + s * 0.1, s * 0.08, Rgba::bytes(255, 250, 210));
    label(cr, a.params.str("text"), w / 2, h * 0.82, h * 0.14, Rgba(1, 1, 1), base.lighter(-0.5),
          h * 0.03);
}

void categoryButton(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Rgba base = a.params.color("color", Rgba::bytes(255, 175, 205));
    candy(cr, 3, 3, w - 6, h - 6, std::min(w, h) * 0.28, base);
    double d = std::min(w, h);
    // The pale disc is 0.72 d across and the icon's size is 0.58 d, which leaves a margin round
    // the icon.
    ellipsePath(cr, w / 2, h / 2, d * 0.36, d * 0.36);
    setColor(cr, Rgba(1, 1, 1, 0.85));
    cairo_fill(cr);
    icon(cr, a.params.str("icon"), w / 2, h / 2, d * 0.58, base.lighter(-0.35));
}

void swatchCard(cairo_t* cr, double w, double h, bool picked) {
    Rgba edge = picked ? Rgba::bytes(255, 210, 60) : Rgba::bytes(235, 150, 190);
    // Cairo centres a stroke on its path, so the 3 unit margin is just enough for half of the 6
    // unit picked border. A wider border would be cut off at the canvas edge.
    roundedRectPath(cr, 3, 3, w - 6, h - 6, std::min(w, h) * 0.18);
    fillVertical(cr, 0, Rgba::bytes(255, 252, 254), h, Rgba::bytes(250, 228, 240), true);
    setColor(cr, edge);
    cairo_set_line_width(cr, picked ? 6 : 3);
    cairo_stroke(cr);
    if (picked) {
        sparkle(cr, w - 16, 16, 12, Rgba::bytes(255, 230, 90));
        sparkle(cr, 14, h - 16, 8, Rgba::bytes(255, 230, 90));
    }
}

void swatchNone(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), r = std::min(w, h) * 0.32;
    swatchCard(cr, w, h, false);
    // cairo_arc draws a line from the current point if there is one, so the path is cleared first.
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * kPi);
    // Moving starts a new subpath, so no line joins the ring to the slash. The slash ends 0.7 r
    // out on both axes, about 0.99 r from the centre, and so meets the ring.
    cairo_move_to(cr, w / 2 - r * 0.7, h / 2 + r * 0.7);
    cairo_line_to(cr, w / 2 + r * 0.7, h / 2 - r * 0.7);
    setColor(cr, Rgba::bytes(220, 80, 100));
    cairo_set_line_width(cr, r * 0.22);
    cairo_stroke(cr);
}

void appIcon(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    double s = c.width();
    roundedRectPath(cr, 0, 0, s, c.height(), s * 0.2);
    fillVertical(cr, 0, Rgba::bytes(255, 150, 200), c.height(), Rgba::bytes(170, 110, 230));
    icon(cr, "band", s / 2, c.height() / 2.0 + s * 0.04, s * 0.8, Rgba::bytes(240, 90, 150));
}

void spark(Canvas& c, const AssetSpec&) {
    double s = c.width();
    sparkle(c.cr(), s / 2, c.height() / 2.0, s * 0.45, Rgba::bytes(255, 220, 120));
}

void starParticle(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    double s = std::min(c.width(), c.height());
    // The glow goes down first so that the star covers its middle.
    glow(cr, c.width() / 2.0, c.height() / 2.0, s / 2, Rgba::bytes(255, 250, 200, 150));
    starPath(cr, c.width() / 2.0, c.height() / 2.0 + s * 0.03, s * 0.4, s * 0.17, 5);
    fillRadial(cr, c.width() / 2.0, c.height() / 2.0, s * 0.4, Rgba::bytes(255, 255, 230),
               Rgba::bytes(255, 200, 60), true);
    setColor(cr, Rgba::bytes(240, 160, 40));
    cairo_set_line_width(cr, s * 0.02);
    cairo_stroke(cr);
}

void shelf(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), top = h - 175;
    // The body overshoots the canvas by 20 at each side and 25 below, putting its side and bottom
    // outlines out of view. With h at 800 it runs from 625 to 825.
    roundedRectPath(cr, -20, top, w + 40, 200, 26);
    fillVertical(cr, top, Rgba::bytes(255, 205, 225, 235), h, Rgba::bytes(235, 150, 190, 245),
                 true);
    setColor(cr, Rgba::bytes(255, 255, 255, 220));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // A scalloped trim along the top edge.
    for (double x = 12; x < w; x += 32) {
        cairo_new_path(cr);
        // Each arc is the lower half of a circle, which the fill closes with a straight top, so
        // the scallops hang from the edge. They are 20 wide and 32 apart, leaving gaps of 12.
        cairo_arc(cr, x, top + 2, 10, 0, kPi);
        setColor(cr, Rgba::bytes(255, 240, 248, 230));
        cairo_fill(cr);
    }
    roundedRectPath(cr, 0, h - 22, w, 22, 0);
    setColor(cr, Rgba::bytes(200, 110, 160, 200));
    cairo_fill(cr);
}

}  // namespace assetgen::draw
