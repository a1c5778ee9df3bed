// Draws the face and its layers for the studio, makeover and dress-up room, each placed by "at".
#include "FaceLayers.h"

#include <cmath>

#include "Shapes.h"

namespace assetgen::draw {

namespace {

const Rgba kPale = Rgba::bytes(252, 250, 250);

// The face oval as the current path.
void faceOval(cairo_t* cr, const Face& f, double grow = 1.0) {
    ellipsePath(cr, f.cx, f.cy, f.rx * grow, f.ry * grow);
}

Rgba layerColour(const AssetSpec& a) {
    return a.params.color("color", kPale);
}

// Eye centre of the make-up studio's face on each side, for the single lash pieces.
void studioEye(const std::string& side, double& x, double& y) {
    Face f = faceNamed("makeup");
    x = side == "left" ? f.eyeLx : f.eyeRx;
    y = f.eyeY;
}

}  // namespace

// Seeds x and y with the canvas centre, so an entry without "at" keeps it, then places the canvas.
// The returned Face keeps its own design coordinates and is not shifted by "at"; that is why
// separate sprites with the same "face" line up once each is placed at its own centre. Callers run
// this before they draw.
Face placeFace(Canvas& c, const AssetSpec& a) {
    double x = c.width() / 2.0, y = c.height() / 2.0;
    if (c.width() == 768 && c.height() == 1024) x = 384, y = 512;
    a.params.point("at", x, y);
    c.placeAt(x, y);
    return faceNamed(a.params.str("face", "makeup"));
}

void faceCharacter(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    Face f = placeFace(c, a);
    bool spa = a.params.str("face", "makeup") == "makeover";
    // y grows upwards here, so the chin is the centre minus the vertical radius, and the clothes
    // below it subtract multiples of k to stay in proportion to the head.
    double k = f.k, chin = f.cy - f.ry;
    if (spa) hairBack(cr, f, 4, palette::kHair);  // golden hair peeping out under the cap
    headAndNeck(cr, f);
    // A fluffy spa robe in the makeover, her pink gown's neckline in the studio.
    Rgba cloth = spa ? Rgba::bytes(250, 252, 255) : palette::kDress;
    cairo_new_path(cr);
    // The cloth starts 150k under the chin on both shoulders. The robe drops in a straight V to
    // 260k, while the gown's curve, with control points at 210k, reaches (150 + 3 * 210 + 3 * 210
    // + 150) / 8 = 195k at its middle.
    cairo_move_to(cr, f.cx - 320 * k, chin - 150 * k);
    if (spa) {
        cairo_line_to(cr, f.cx, chin - 260 * k);
        cairo_line_to(cr, f.cx + 320 * k, chin - 150 * k);
    } else {
        cairo_curve_to(cr, f.cx - 200 * k, chin - 210 * k, f.cx + 200 * k, chin - 210 * k,
                       f.cx + 320 * k, chin - 150 * k);
    }
    cairo_line_to(cr, f.cx + 460 * k, chin - 700 * k);
    cairo_line_to(cr, f.cx - 460 * k, chin - 700 * k);
    cairo_close_path(cr);
    fillVertical(cr, chin - 150 * k, cloth.lighter(0.3), chin - 500 * k, cloth.lighter(-0.08),
                 true);
    stroke(cr, cloth.lighter(-0.3), 3 * k);
    nose(cr, f);
    // Soft lids where the eye sprites sit.
    eyePath(cr, f, 1.12);
    setColor(cr, palette::kSkinShade.withAlpha(0.6));
    cairo_fill(cr);
    if (!spa) lips(cr, f, palette::kLips.lighter(0.25), 0.5);
}

void browsLayer(Canvas& c, const AssetSpec& a) {
    Face f = placeFace(c, a);
    // "inset" draws the brows that much nearer the middle than the eyes.
    double inset = a.params.num("inset", 0);
    // f is this routine's own copy, so only the brows move. An inset of 5 shifts each side by 5
    // and brings the brows 10 closer; a negative one spreads them.
    f.eyeLx += inset;
    f.eyeRx -= inset;
    brows(c.cr(), f, layerColour(a));
}

void eyeShadowLayer(Canvas& c, const AssetSpec& a) {
    Face f = placeFace(c, a);
    eyeShadow(c.cr(), f, layerColour(a));
}

void eyelinerLayer(Canvas& c, const AssetSpec& a) {
    Face f = placeFace(c, a);
    eyeliner(c.cr(), f, layerColour(a));
}

void lashesLayer(Canvas& c, const AssetSpec& a) {
    Face f = placeFace(c, a);
    lashes(c.cr(), f, layerColour(a));
}

void lashPiece(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    double x = 0, y = 0, ex = 0, ey = 0;
    a.params.point("at", x, y);
    studioEye(a.params.str("side", "left"), ex, ey);
    // Here "at" is the lash's own position, so placeFace is not used; the eye centre serves to
    // find the direction of growth.
    c.placeAt(x, y);
    // The lash grows away from the eye's centre and curls a little outwards.
    double dx = x - ex, dy = y - ey, len = std::hypot(dx, dy);
    // A lash exactly on the eye centre has no direction and grows straight up. With dx = 30 and dy
    // = 40 the unit vector is (0.6, 0.8), the curl is 3, and the tip lands at x + 7.2 + 4.8 = x +
    // 12 and y + 8.8 + 2 = y + 10.8.
    double ux = len > 0 ? dx / len : 0, uy = len > 0 ? dy / len : 1;
    double curl = (dx >= 0 ? 1 : -1) * 3;
    cairo_move_to(cr, x - ux * 4, y - uy * 4);
    cairo_curve_to(cr, x + ux * 5, y + uy * 5, x + ux * 9 + curl, y + uy * 9 + 1,
                   x + ux * 12 + curl * 1.6, y + uy * 11 + 2);
    stroke(cr, Rgba::bytes(120, 120, 125), 4.4);
    // The first stroke cleared the path, so the same curve is built again. The 2.6 line over the
    // 4.4 one leaves a darker rim of 0.9 on each side.
    cairo_move_to(cr, x - ux * 4, y - uy * 4);
    cairo_curve_to(cr, x + ux * 5, y + uy * 5, x + ux * 9 + curl, y + uy * 9 + 1,
                   x + ux * 12 + curl * 1.6, y + uy * 11 + 2);
    stroke(cr, Rgba::bytes(235, 235, 240), 2.6);
}

void eyeWhitesLayer(Canvas& c, const AssetSpec& a) {
    Face f = placeFace(c, a);
    eyeWhites(c.cr(), f, true);
}

void irisesLayer(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    Face f = placeFace(c, a);
    // The clip cuts the irises to the eye opening. A clip can only shrink, so save and restore are
    // what lift it again.
    cairo_save(cr);
    eyePath(cr, f);
    cairo_clip(cr);
    irises(cr, f, Rgba::bytes(240, 240, 242));
    cairo_restore(cr);
}

void lipsLayer(Canvas& c, const AssetSpec& a) {
    Face f = placeFace(c, a);
    lips(c.cr(), f, layerColour(a));
}

void naturalLips(Canvas& c, const AssetSpec& a) {
    Face f = placeFace(c, a);
    lips(c.cr(), f, a.params.color("color", palette::kLips.lighter(0.2)), 0.6);
}

void blushLayer(Canvas& c, const AssetSpec& a) {
    Face f = placeFace(c, a);
    blush(c.cr(), f, layerColour(a));
}

void faceMask(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    Face f = placeFace(c, a);
    Rgba m = a.params.color("color", Rgba::bytes(150, 220, 130));
    cairo_save(cr);
    faceOval(cr, f, 0.94);
    cairo_clip(cr);
    cairo_new_path(cr);
    // The rectangle covers the whole face, and the eye and mouth shapes join it in one path. Under
    // the even-odd rule a point in one of those shapes is enclosed twice and stays unfilled; the
    // clip set before trims the outside to the oval.
    cairo_rectangle(cr, -100, -100, 1000, 1300);
    eyePath(cr, f, 1.35);
    cairo_new_sub_path(cr);
    ellipsePath(cr, f.mouthX, f.mouthY, f.mouthW * 0.75, 42 * f.k);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillRadial(cr, f.cx - 60, f.cy + 80, f.ry * 1.2, m.lighter(0.35), m.lighter(-0.05));
    // A creamy texture of little swirls and flecks.
    Dice dice(static_cast<unsigned>(m.r * 255 + m.g * 31));
    // The dice are seeded from red and green, so a given colour repeats its pattern on each run;
    // the default mask yields 150 + 26.7, cut to 176. Two of three flecks are light, 60 of the 90.
    for (int i = 0; i < 90; ++i) {
        double x = dice.range(f.cx - f.rx, f.cx + f.rx), y = dice.range(f.cy - f.ry, f.cy + f.ry);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, dice.range(4, 10), 0, 2 * kPi);
        setColor(cr, i % 3 ? m.lighter(0.5).withAlpha(0.7) : m.lighter(-0.25).withAlpha(0.5));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void dust(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    Face f = placeFace(c, a);
    int seed = a.params.integer("seed", 1);
    cairo_save(cr);
    faceOval(cr, f, 0.97);
    cairo_clip(cr);
    // Seed 2 is a different look as well as another pattern: a brown wash under fewer, smaller
    // specks. The rectangle can be oversized because the oval clip shapes it.
    if (seed == 2) {
        cairo_new_path(cr);
        cairo_rectangle(cr, -100, -100, 1000, 1300);
        fillRadial(cr, f.cx, f.cy, f.ry * 1.1, Rgba::bytes(160, 130, 100, 80),
                   Rgba::bytes(130, 105, 80, 130));
    }
    Dice dice(static_cast<unsigned>(seed * 97));
    int specks = seed == 2 ? 200 : 260;
    for (int i = 0; i < specks; ++i) {
        double x = dice.range(f.cx - f.rx, f.cx + f.rx), y = dice.range(f.cy - f.ry, f.cy + f.ry);
        double r = dice.range(1.5, seed == 2 ? 6 : 8);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        setColor(cr, Rgba::bytes(120 + (i % 40), 95 + (i % 30), 70, 110 + (i % 70)));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void noseDots(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    placeFace(c, a);
    // The entry places the canvas, but the dots keep to the makeover face's nose whatever "face"
    // says, hence the ignored result above.
    Face mo = faceNamed("makeover");
    Dice dice(3);
    for (int i = 0; i < 16; ++i) {
        // Polar placement in a flattened ring: at most 44 * 1.3 = 57.2 sideways and 44 * 0.6 =
        // 26.4 up or down from a point 4 below the nose position.
        double ang = dice.range(0, 2 * kPi), r = dice.range(8, 44);
        double x = mo.noseX + std::cos(ang) * r * 1.3, y = mo.noseY - 4 + std::sin(ang) * r * 0.6;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, dice.range(2.2, 4.0), 0, 2 * kPi);
        setColor(cr, Rgba::bytes(60, 45, 40, 230));
        cairo_fill(cr);
    }
}

void showerCap(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    placeFace(c, a);
    Face f = faceNamed("makeover");
    // Fixed design heights, not derived from the Face: if the makeover face moves or changes size,
    // these two must be adjusted by hand.
    double edge = 808, top = 975;
    cairo_new_path(cr);
    cairo_move_to(cr, f.cx - 300, edge);
    cairo_curve_to(cr, f.cx - 320, top, f.cx - 120, top + 10, f.cx, top);
    cairo_curve_to(cr, f.cx + 120, top + 10, f.cx + 320, top, f.cx + 300, edge);
    cairo_close_path(cr);
    fillVertical(cr, top, Rgba::bytes(255, 200, 225), edge, Rgba::bytes(245, 150, 190), true);
    stroke(cr, Rgba::bytes(210, 110, 160), 3);
    Dice dice(8);
    for (int i = 0; i < 26; ++i) {
        double x = dice.range(f.cx - 260, f.cx + 260), y = dice.range(edge + 30, top - 20);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, dice.range(6, 11), 0, 2 * kPi);
        setColor(cr, Rgba(1, 1, 1, 0.8));
        cairo_fill(cr);
    }
    // The frilled elastic edge.
    for (double x = f.cx - 300; x <= f.cx + 300; x += 30) {
        // Circles of radius 17 stand 30 apart, so neighbours overlap by 4 and form a closed frill.
        // Drawn last, they span edge - 13 to edge + 21 and hide the cap's lower outline.
        cairo_new_path(cr);
        cairo_arc(cr, x, edge + 4, 17, 0, 2 * kPi);
        setColor(cr, Rgba::bytes(255, 235, 245));
        cairo_fill_preserve(cr);
        stroke(cr, Rgba::bytes(230, 150, 190), 2);
    }
}

void darkCircle(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    double x = c.width() / 2.0, y = c.height() / 2.0;
    a.params.point("at", x, y);
    c.placeAt(x, y);
    cairo_save(cr);
    cairo_translate(cr, x, y + 6);
    cairo_scale(cr, 1.0, 0.45);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, c.width() * 0.45, kPi, 2 * kPi);
    cairo_restore(cr);
    cairo_save(cr);
    // Moving before scaling keeps the centre at x, y while the round glow is flattened: on a
    // sprite 100 wide it reaches 48 sideways and 21.6 up and down.
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.0, 0.45);
    glow(cr, 0, 0, c.width() * 0.48, Rgba::bytes(120, 80, 130, 200));
    cairo_restore(cr);
}

void pimple(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    // Both centre coordinates and the radius come from the width, so the sprite has to be square
    // for the spot to be centred. At width 50 the red area has radius 21 and the head 10.5.
    double w = c.width(), r = w * 0.42;
    Rgba head = a.params.color("color", Rgba::bytes(255, 245, 225));
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, w / 2, r, 0, 2 * kPi);
    fillRadial(cr, w / 2, w / 2, r, Rgba::bytes(240, 120, 120, 230), Rgba::bytes(240, 150, 140, 0));
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, w / 2, r * 0.5, 0, 2 * kPi);
    fillRadial(cr, w / 2 - r * 0.15, w / 2 - r * 0.15, r * 0.55, head.lighter(0.5), head, true);
    stroke(cr, head.lighter(-0.25), 1.2);
}

void strayHair(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // Each sideways offset is multiplied by lean, so "left" is the exact mirror image of the other
    // side, which is also the default.
    double lean = a.params.str("side") == "left" ? -1 : 1;
    cairo_move_to(cr, w / 2 - lean * 3, h - 4);
    cairo_curve_to(cr, w / 2 + lean * 8, h * 0.6, w / 2 - lean * 6, h * 0.35, w / 2 + lean * 5, 4);
    stroke(cr, Rgba::bytes(80, 50, 30), 3.2);
}

void darkLips(Canvas& c, const AssetSpec& a) {
    Face f = placeFace(c, a);
    lips(c.cr(), f, Rgba::bytes(140, 80, 95), 0.2);
}

void lipMask(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    Face f = placeFace(c, a);
    ellipsePath(cr, f.mouthX, f.mouthY + 2, f.mouthW * 0.72, 46 * f.k);
    fillRadial(cr, f.mouthX - 10, f.mouthY + 10, f.mouthW * 0.8, Rgba::bytes(255, 250, 245),
               Rgba::bytes(255, 205, 220), true);
    stroke(cr, Rgba::bytes(240, 180, 200), 3);
    Dice dice(4);
    for (int i = 0; i < 8; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, f.mouthX + dice.range(-60, 60), f.mouthY + dice.range(-30, 30),
                  dice.range(3, 6), 0, 2 * kPi);
        setColor(cr, Rgba(1, 1, 1, 0.9));
        cairo_fill(cr);
    }
}

void plasticFilm(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    placeFace(c, a);
    Face f = faceNamed("makeover");
    faceOval(cr, f, 1.04);
    fillRadial(cr, f.cx - 80, f.cy + 120, f.ry * 1.2, Rgba::bytes(230, 245, 255, 120),
               Rgba::bytes(190, 220, 250, 70), true);
    stroke(cr, Rgba::bytes(200, 230, 255, 200), 4);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, f.cx, f.cy, f.ry * (0.8 - i * 0.1), kPi * 0.55, kPi * 0.75);
        stroke(cr, Rgba(1, 1, 1, 0.6), 12 - i * 3);
    }
}

void roomBackground(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    c.placeAt(w / 2, h / 2);
    bool spa = a.params.str("style") == "makeover";
    Rgba wall = spa ? Rgba::bytes(200, 236, 232) : Rgba::bytes(255, 214, 232);
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, h, wall.lighter(0.3), 0, wall.lighter(-0.08));
    if (spa) {
        // Tiles, a round window onto the garden, and a plant.
        for (double y = 0; y < h; y += 64)
            for (double x = (static_cast<int>(y / 64) % 2) * 32; x < w; x += 64) {
                // Odd rows start half a tile to the right, at 32: y = 64 gives row 1. A tile of 58
                // with 3 on each side fills the 64 step and leaves 6 between tiles.
                roundedRectPath(cr, x + 3, y + 3, 58, 58, 8);
                setColor(cr, Rgba(1, 1, 1, 0.18));
                cairo_fill(cr);
            }
        for (int s : {-1, 1}) {
            double px = w / 2 + s * 330;
            roundedRectPath(cr, px - 40, 120, 80, 90, 14);
            setColor(cr, Rgba::bytes(230, 150, 110));
            cairo_fill(cr);
            for (int i = 0; i < 5; ++i) {
                ellipsePath(cr, px + (i - 2) * 16, 250 + (i % 2) * 30, 16, 60);
                setColor(cr, Rgba::bytes(90, 180, 110));
                cairo_fill(cr);
            }
        }
    } else {
        // A vanity mirror framed with bulbs behind her.
        roundedRectPath(cr, 40, 180, w - 80, h - 230, 60);
        fillVertical(cr, h, Rgba::bytes(235, 245, 255), 180, Rgba::bytes(200, 220, 245), true);
        stroke(cr, Rgba::bytes(250, 200, 90), 16);
        for (int i = 0; i < 9; ++i) {
            // Nine bulbs spread evenly from 240 to h - 90: at a height of 1024 the step is 694 / 8
            // = 86.75. They sit on the frame's two vertical edges.
            double y = 240 + i * (h - 330) / 8.0;
            for (double x : {40.0, w - 40}) glow(cr, x, y, 26, Rgba::bytes(255, 250, 200, 230));
        }
        for (int i = 0; i < 6; ++i)
            glow(cr, 120 + i * (w - 240) / 5, h - 50, 26, Rgba::bytes(255, 250, 200, 230));
    }
}

}  // namespace assetgen::draw
