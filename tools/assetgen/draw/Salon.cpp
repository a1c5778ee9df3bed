// Draws the hair salon: room, princess, hair pieces, crowns, braids, the tools, water and foam.
#include "Salon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Princess.h"
#include "Shapes.h"

namespace assetgen::draw {

namespace {

// The face, crowns, chair and cape are placed from this value, but the points in lockFor and
// braidPoint are plain numbers for the right side. Moving the middle means moving those points
// too.
constexpr double kMiddle = 380;  // the salon princess's face centre: left pieces mirror right ones

// Both salonPrincess and salonEyes take the face from here; the eyes are a separate sprite and
// would slip off the face if the two used different numbers.
Face salonFace() {
    return faceAt(kMiddle, 589.5, 0.7);
}

struct Pt {
    double x, y;
};

// A lock of hair: a cubic centre line from the root, a width from root to tip.
struct Lock {
    Pt p[4];
    // Full widths, which lockPath halves to each side of the centre line. The tip width is reached
    // where the lock is cut, not always at t = 1.
    double w0, w1;
};

// The right pieces (on the left of the screen); the left pieces are their mirror images.
Lock lockFor(const std::string& piece) {
    // The search looks anywhere in the name, so "right_top" and "left_top" give the same lock; the
    // side is dealt with later, in drawPiece.
    if (piece.find("_top") != std::string::npos)
        return {{{330, 800}, {250, 800}, {215, 720}, {205, 560}}, 120, 60};
    if (piece.find("_middle") != std::string::npos)
        return {{{290, 790}, {200, 760}, {190, 600}, {205, 430}}, 110, 50};
    if (piece.find("_bottom") != std::string::npos)
        return {{{270, 720}, {170, 640}, {160, 400}, {190, 245}}, 120, 40};
    // Any name without one of the three parts above ends up here, with the widest root and the
    // lowest tip.
    return {{{300, 600}, {260, 500}, {270, 260}, {290, 80}}, 160, 60};  // back
}

// The cubic Bézier formula: t = 0 gives the root, t = 1 the tip, and t is not clamped. For the top
// lock at t = 0.5 it gives x = (330 + 3·250 + 3·215 + 205) / 8 = 241.25 and y = 740.
Pt bezier(const Lock& l, double t) {
    double u = 1 - t;
    return {u * u * u * l.p[0].x + 3 * u * u * t * l.p[1].x + 3 * u * t * t * l.p[2].x +
                t * t * t * l.p[3].x,
            u * u * u * l.p[0].y + 3 * u * u * t * l.p[1].y + 3 * u * t * t * l.p[2].y +
                t * t * t * l.p[3].y};
}

Lock mirrored(Lock l) {
    // Reflects x about the face's middle and leaves y and the widths alone: a root at x = 330
    // moves to 760 - 330 = 430. The lock came by value, so the caller's own stays as it was.
    for (auto& q : l.p) q.x = 2 * kMiddle - q.x;
    return l;
}

// Straightened hair falls plumb from where the lock turns down, no nearer the face than the
// plain lock comes, so that it hangs beside the eyes and never over them.
Lock straightened(Lock l) {
    // The smaller x is the one further from the face only on the right pieces, so this must run
    // before mirroring. For the top lock both points go to min(215, 205) - 8 = 197, and sharing
    // one x makes the lock end vertically.
    l.p[2].x = l.p[3].x = std::min(l.p[2].x, l.p[3].x) - 8;
    l.w0 *= 0.9;
    // Taken from the root width already reduced above: 120 becomes 108, and the tip 64.8.
    l.w1 = l.w0 * 0.6;
    return l;
}

// The outline of a lock from t = 0 to t = end, as the current path.
void lockPath(cairo_t* cr, const Lock& l, double end, double wave) {
    const int n = 24;
    std::vector<Pt> left, right;
    for (int i = 0; i <= n; ++i) {
        double t = end * i / n;
        // The direction is measured towards a point slightly further on. At t = 1 the clamp makes
        // both points the same, so there is no direction there.
        Pt a = bezier(l, t), b = bezier(l, std::min(1.0, t + 0.01));
        double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        // Prevents a division by zero at t = 1. The normal then becomes zero and both sides meet
        // at the centre line, so a full-length lock closes to a point while a shorter one ends
        // across its width.
        if (len == 0) len = 1;
        double nx = -dy / len, ny = dx / len;
        // Progress is measured against the cut, so a short lock tapers fully too. With widths 120
        // and 60, end = 0.7 and t = 0.35, the half width is 45.
        double w = (l.w0 + (l.w1 - l.w0) * t / std::max(end, 0.01)) / 2;
        // Added on one side and taken off the other, this moves both edges the same way, so the
        // lock sways without changing width. A wave of 0.6 sways it by up to 3.6, one of 1.5 by up
        // to 9.
        double off = wave * std::sin(t * 18) * 6;
        left.push_back({a.x + nx * (w + off), a.y + ny * (w + off)});
        right.push_back({a.x - nx * (w - off), a.y - ny * (w - off)});
    }
    cairo_new_path(cr);
    cairo_move_to(cr, left[0].x, left[0].y);
    for (size_t i = 1; i < left.size(); ++i) cairo_line_to(cr, left[i].x, left[i].y);
    // The cut end is closed by a curve pulled 10 below the tip, which rounds it off instead of
    // leaving a straight edge.
    Pt tip = bezier(l, end);
    cairo_curve_to(cr, left.back().x, left.back().y, tip.x, tip.y - 10, right.back().x,
                   right.back().y);
    // Walks back up the other side. The test comes before the decrement, so index 0 is still
    // visited and the unsigned counter never wraps inside the loop.
    for (size_t i = right.size(); i-- > 0;) cairo_line_to(cr, right[i].x, right[i].y);
    cairo_close_path(cr);
}

// The shades of the hair pieces, crowns and braids are made from this one pale colour with
// lighter(), so changing it shifts fills, outlines and strands together.
const Rgba kHairPale = palette::kTintable;

// Works on the path that lockPath has just left, so it must follow it directly with the same lock
// and end. The shading runs from the root's height to the height of the cut, so short locks get
// the whole range of light and dark.
void fillLock(cairo_t* cr, const Lock& l, double end) {
    Pt tip = bezier(l, end);
    fillVertical(cr, l.p[0].y, kHairPale.lighter(0.2), tip.y, kHairPale.lighter(-0.2), true);
    stroke(cr, kHairPale.lighter(-0.45), 3);
}

void strands(cairo_t* cr, const Lock& l, double end, int count, double alpha) {
    for (int k = 1; k < count; ++k) {
        // The offset is a share of the full width, where 0.5 would be the edge. A count of 4 draws
        // three lines, at -0.2, 0 and 0.2, so they stay within the lock's straight outline.
        double side = (k / static_cast<double>(count) - 0.5) * 0.8;
        cairo_new_path(cr);
        for (int i = 0; i <= 16; ++i) {
            // Runs from 5 to 95 per cent of the drawn length, so the strands stop short of the
            // root and the cut.
            double t = end * (0.05 + 0.9 * i / 16.0);
            Pt a = bezier(l, t), b = bezier(l, std::min(1.0, t + 0.01));
            double dx = b.x - a.x, dy = b.y - a.y, len = std::max(1e-6, std::hypot(dx, dy));
            double w = l.w0 + (l.w1 - l.w0) * t / std::max(end, 0.01);
            double x = a.x - dy / len * w * side, y = a.y + dx / len * w * side;
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        stroke(cr, kHairPale.lighter(-0.25).withAlpha(alpha), 2.5);
    }
}

// Round rolls or curls along the centre line.
void rolls(cairo_t* cr, const Lock& l, double end, int count, double radius, bool spiral,
           double from = 0.08) {
    for (int i = 0; i < count; ++i) {
        // Spreads the rolls evenly from `from` to 1 and scales that to the drawn length. A single
        // roll goes halfway between, which also avoids dividing by count - 1 = 0.
        double t = end * (count == 1 ? (1 + from) / 2 : from + (1 - from) * i / (count - 1));
        Pt a = bezier(l, t);
        // Rolls shrink towards the tip, by up to 35 per cent at t = 1. Here t is the place on the
        // whole lock, so a short cut keeps its rolls larger.
        double r = radius * (1 - 0.35 * t);
        cairo_new_path(cr);
        cairo_arc(cr, a.x, a.y, r, 0, 2 * kPi);
        fillRadial(cr, a.x - r * 0.3, a.y + r * 0.3, r * 1.2, kHairPale.lighter(0.3),
                   kHairPale.lighter(-0.2), true);
        stroke(cr, kHairPale.lighter(-0.45), 2.5);
        cairo_new_path(cr);
        if (spiral) {
            for (int j = 0; j <= 30; ++j) {
                // 30 steps of 0.42 make 12.6 radians, about two turns. Dividing by 34 leaves about
                // a tenth of the roll's radius at the inner end, so the spiral does not close up
                // on the centre.
                double ang = j * 0.42, rr = r * 0.8 * (1 - j / 34.0);
                double x = a.x + rr * std::cos(ang), y = a.y + rr * std::sin(ang);
                if (j == 0)
                    cairo_move_to(cr, x, y);
                else
                    cairo_line_to(cr, x, y);
            }
        } else {
            // An open ring rather than a full circle: 0.3 radians are left out on either side of
            // the positive x direction.
            cairo_arc(cr, a.x, a.y, r * 0.55, 0.3, 2 * kPi - 0.3);
        }
        stroke(cr, kHairPale.lighter(-0.3), 2);
    }
}

void drawLock(cairo_t* cr, const std::string& piece, const std::string& style, int length);

// Whatever its style, no lock lies over her eyes: each stops at the eye's outline (a little
// outside it, past the rim of the iris), as if tucked behind.
void drawPiece(cairo_t* cr, const std::string& piece, const std::string& style, int length) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, -4000, -4000, 8000, 8000);
    eyePath(cr, salonFace(), 1.06);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    drawLock(cr, piece, style, length);
    cairo_restore(cr);
}

void drawLock(cairo_t* cr, const std::string& piece, const std::string& style, int length) {
    Lock l = lockFor(piece);
    if (style == "straight") l = straightened(l);
    if (piece.rfind("left_", 0) == 0) l = mirrored(l);
    double end = length >= 3 ? 1.0 : length == 2 ? 0.7 : 0.45;
    if (style == "straight") {
        lockPath(cr, l, end, 0);
        fillLock(cr, l, end);
        strands(cr, l, end, 7, 0.8);
    } else if (style == "curly") {
        lockPath(cr, l, end * 0.9, 1.5);
        fillLock(cr, l, end * 0.9);
        rolls(cr, l, end * 0.9, 2 + static_cast<int>(8 * end), l.w1 * 0.55 + 12, true);
    } else if (style == "bigroll" || style == "smallroll") {
        // The lock wound on rollers: fat rolls (or many small ones) down its lower part.
        bool big = style == "bigroll";
        lockPath(cr, l, end * 0.9, 0);
        fillLock(cr, l, end * 0.9);
        strands(cr, l, end * 0.9, 3, 0.5);
        rolls(cr, l, end * 0.95,
              big ? 1 + static_cast<int>(3 * end) : 2 + static_cast<int>(7 * end),
              l.w0 * (big ? 0.42 : 0.28), false, big ? 0.4 : 0.3);
    } else {
        lockPath(cr, l, end, 0.6);
        fillLock(cr, l, end);
        strands(cr, l, end, 4, 0.6);
    }
}

void placeSprite(Canvas& c, const AssetSpec& a) {
    // The picture's middle is set first as the fallback for a line without "at". With it, design
    // coordinates start at the picture's corner; with "at", the sprite shows the part of the
    // shared drawing around that point.
    double x = c.width() / 2.0, y = c.height() / 2.0;
    a.params.point("at", x, y);
    c.placeAt(x, y);
}

}  // namespace

void hairPiece(Canvas& c, const AssetSpec& a) {
    placeSprite(c, a);
    drawPiece(c.cr(), a.params.str("piece", "right_top"), a.params.str("style", "plain"),
              a.params.integer("length", 3));
}

// The fringe, where the crown of hair ends over her forehead: one curve for both crowns,
// lowest at the middle, below her hairline (764) and above the foot of either crown's sprite
// (740), rising at the sides under the top pieces.
double fringeY(double x) {
    // 185 is also the half width of the plain dome, so at the dome's side dx is 1 and the fringe
    // has risen by the full 60, from 744 to 804.
    const double dx = (x - kMiddle) / 185;
    return 744 + 60 * dx * dx;
}

void fringePath(cairo_t* cr) {
    cairo_new_path(cr);
    // After cairo_new_path the first cairo_line_to acts as a move, so no separate start is needed.
    // The path is left open: hairCrown closes it into a clip once and later strokes it as a line.
    for (double x = kMiddle - 200; x <= kMiddle + 200; x += 10) cairo_line_to(cr, x, fringeY(x));
}

void hairCrown(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    placeSprite(c, a);
    // Any other value, or none, draws the right crown.
    bool left = a.params.str("side") == "left";
    bool curly = a.params.str("style") == "curly";
    // The two crowns are one dome over her head, each drawing its own half and a little over the
    // middle, where the other covers it; the dome and its curls stay inside both sprites.
    cairo_save(cr);
    // The left half covers x from 374 to 780 and the right one -20 to 386, so they share a strip
    // 12 wide over the middle and no gap shows between them.
    cairo_rectangle(cr, left ? kMiddle - 6 : kMiddle - 400, 0, 406, 2000);
    cairo_clip(cr);
    // Clips only ever narrow, so this second one leaves the part of the half that lies above the
    // fringe.
    fringePath(cr);
    cairo_line_to(cr, kMiddle + 200, 2000);
    cairo_line_to(cr, kMiddle - 200, 2000);
    cairo_close_path(cr);
    cairo_clip(cr);
    // Filling, stroking and clipping use up the path, so the dome is kept as a function and built
    // afresh for its outline and again for the clip further down.
    auto dome = [&] {
        cairo_new_path(cr);
        if (curly) {
            for (int i = 0; i < 9; ++i) {
                // Nine curls stand from 9 to 171 degrees, the fifth exactly on top. With their
                // radius of 36 they reach 790 + 110 + 36 = 936, almost the plain dome's 935, and
                // about 184 to each side against its 185.
                double ang = kPi * (0.05 + 0.9 * i / 8);
                // Without a new sub-path cairo would join each circle to the one before with a
                // straight line.
                cairo_new_sub_path(cr);
                cairo_arc(cr, kMiddle + 150 * std::cos(ang), 790 + 110 * std::sin(ang), 36, 0,
                          2 * kPi);
            }
            ellipsePath(cr, kMiddle, 800, 160, 115);
        } else {
            ellipsePath(cr, kMiddle, 800, 185, 135);
        }
    };
    dome();
    fillVertical(cr, 940, kHairPale.lighter(0.25), 780, kHairPale.lighter(-0.15), true);
    stroke(cr, kHairPale.lighter(-0.45), 3);
    // Seven strands fan out from the parting: they start 12 apart and end 58 apart, so the
    // outermost runs from 36 to 174 off the middle. One stroke draws them together, so their
    // translucent colour does not build up where they are close.
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, kMiddle + i * 12, 930);
        cairo_curve_to(cr, kMiddle + i * 50, 900, kMiddle + i * 60, 840, kMiddle + i * 58, 780);
    }
    stroke(cr, kHairPale.lighter(-0.25).withAlpha(0.7), 2.5);
    // The fringe's own outline, inside the dome.
    dome();
    // The fringe line runs 200 to each side but the dome only 185, so the ends are cut off here.
    // The fringe clip still holds as well and hides the lower half of the line's width.
    cairo_clip(cr);
    fringePath(cr);
    stroke(cr, kHairPale.lighter(-0.45), 3);
    cairo_restore(cr);
}

namespace {

// A braid's centre line on the right side of her head (the left of the screen): from a root by
// the crown, out past the temple, then straight down beside the face and the eyes, so it hangs
// clear of them and wholly inside its sprite. The left braid is its mirror image.
Pt braidPoint(double t) {
    // Only the centre line is used, so both widths are 0. The bend ends at (216, 690) heading
    // straight down and the fall starts there, so the two join without a visible corner.
    const Lock bend{{{262, 772}, {228, 762}, {216, 730}, {216, 690}}, 0, 0};
    const Lock fall{{{216, 690}, {215, 560}, {218, 400}, {224, 240}}, 0, 0};
    constexpr double kBend = 0.15;  // the share of the length that turns out past the temple
    // Each part gets its own run from 0 to 1: t = 0.15 is the joint, and t = 0.575 is halfway down
    // the fall.
    return t < kBend ? bezier(bend, t / kBend) : bezier(fall, (t - kBend) / (1 - kBend));
}

// Thin where it passes the eyes, fuller below them, and tapering to the ribbon.
double braidWidth(double y) {
    // The three ranges meet without a jump: 24 at y = 590, 38 at y = 420 and 30 at the lowest
    // point, y = 240. Changing one number means adjusting its neighbour.
    if (y > 590) return 24;
    if (y > 420) return 24 + 14 * (590 - y) / 170;
    return 38 - 8 * (420 - y) / 180;
}

}  // namespace

void braid(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    placeSprite(c, a);
    const bool left = a.params.str("side") == "left";
    const bool single = a.params.integer("single", 0) != 0;
    const double end = a.params.integer("length", 3) >= 3 ? 1.0 : 0.62;
    // The left sprite stands nearer the middle than the right one: its braid keeps further in,
    // close beside the face past the eyes and leaning in under the cheek below them, clear of
    // the sprite's outer edge.
    auto place = [&](Pt q) {
        if (!left) return q;
        return Pt{2 * kMiddle - q.x - 18 - std::max(0.0, 590 - q.y) * 0.1, q.y};
    };
    if (single && left) {
        // A single braid gathers the hair into one plait on the other side: here the hair only
        // sweeps back from the temple, smooth, to a clip.
        const Lock swept{{place(braidPoint(0)), place(braidPoint(0.1)), place(braidPoint(0.2)),
                          place(braidPoint(0.3))},
                         30,
                         14};
        lockPath(cr, swept, 1.0, 0);
        fillLock(cr, swept, 1.0);
        const Pt clip = place(braidPoint(0.3));
        heartPath(cr, clip.x, clip.y + 4, 24, true);
        setColor(cr, Rgba::bytes(255, 120, 180));
        cairo_fill(cr);
        return;
    }
    const int plaits = static_cast<int>(std::lround(22 * end));
    for (int i = 0; i < plaits; ++i) {
        const Pt q = place(braidPoint(end * (i + 0.5) / plaits));
        const double w = braidWidth(q.y) * (single ? 1.0 : 0.92);
        cairo_save(cr);
        cairo_translate(cr, q.x, q.y);
        cairo_rotate(cr, (i % 2 ? 0.35 : -0.35) * (left ? -1 : 1));
        ellipsePath(cr, 0, 0, w * 0.5, w * 0.62);
        fillRadial(cr, -3, 5, w * 0.7, kHairPale.lighter(0.3), kHairPale.lighter(-0.2), true);
        stroke(cr, kHairPale.lighter(-0.45), 2);
        cairo_restore(cr);
    }
    // A ribbon at the end and a little tuft below it.
    const Pt tip = place(braidPoint(end));
    const Lock tuft{
        {{tip.x, tip.y}, {tip.x - 4, tip.y - 14}, {tip.x + 4, tip.y - 28}, {tip.x, tip.y - 42}},
        24,
        10};
    lockPath(cr, tuft, 1.0, 0);
    fillLock(cr, tuft, 1.0);
    heartPath(cr, tip.x, tip.y + 4, 30, true);
    setColor(cr, Rgba::bytes(255, 120, 180));
    cairo_fill(cr);
}

void cutHair(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    double w = c.width();
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, w * 0.2 + i * w * 0.13, w * 0.15);
        cairo_curve_to(cr, w * 0.1 + i * w * 0.15, w * 0.45, w * 0.35 + i * w * 0.1, w * 0.6,
                       w * 0.25 + i * w * 0.12, w * 0.88);
    }
    stroke(cr, kHairPale.lighter(-0.3), 5);
    // The first stroke used up the path, so the same five curves are built again. The pale line of
    // 3 over the dark one of 5 leaves a dark edge of 1 on each side; both loops must stay alike.
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, w * 0.2 + i * w * 0.13, w * 0.15);
        cairo_curve_to(cr, w * 0.1 + i * w * 0.15, w * 0.45, w * 0.35 + i * w * 0.1, w * 0.6,
                       w * 0.25 + i * w * 0.12, w * 0.88);
    }
    stroke(cr, kHairPale, 3);
}

void salonRoom(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    c.placeAt(w / 2, h / 2);
    // Mint walls round a wide window (left open for the sky), a striped floor, shelves of bottles.
    cairo_rectangle(cr, 0, 0, w, h);
    roundedRectPath(cr, 60, 560, w - 120, 400, 60);
    // With the even-odd rule the window, lying inside the wall's rectangle, counts as outside and
    // stays unpainted. The rule is set back straight after the fill, or later overlapping shapes
    // would get holes too.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillVertical(cr, h, Rgba::bytes(200, 240, 230), 0, Rgba::bytes(170, 225, 215));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundedRectPath(cr, 60, 560, w - 120, 400, 60);
    stroke(cr, Rgba(1, 1, 1), 16);
    cairo_move_to(cr, w / 2, 560);
    cairo_line_to(cr, w / 2, 960);
    stroke(cr, Rgba(1, 1, 1), 8);
    for (double y : {470.0, 330.0}) {
        roundedRectPath(cr, 20, y - 8, 120, 16, 6);
        roundedRectPath(cr, w - 140, y - 8, 120, 16, 6);
        setColor(cr, Rgba::bytes(220, 170, 130));
        cairo_fill(cr);
        const Rgba bottles[3] = {Rgba::bytes(250, 150, 200), Rgba::bytes(250, 210, 120),
                                 Rgba::bytes(140, 220, 170)};
        for (int i = 0; i < 3; ++i)
            for (double x0 : {30.0, w - 130}) {
                // The middle bottle is 62 high and the others 50. On the upper shelf, at 470, the
                // tallest ends at 540, below the window's edge at 560.
                roundedRectPath(cr, x0 + i * 36, y + 8, 26, 50 + (i % 2) * 12, 8);
                setColor(cr, bottles[i]);
                cairo_fill(cr);
            }
    }
    cairo_rectangle(cr, 0, 0, w, 200);
    fillVertical(cr, 200, Rgba::bytes(250, 220, 235), 0, Rgba::bytes(235, 190, 215));
    // Each stripe moves 200 to the right on its way up, so the first must start at -200 to cover
    // the floor's upper left corner.
    for (double x = -200; x < w; x += 80) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 200, 200);
        stroke(cr, Rgba(1, 1, 1, 0.35), 18);
    }
}

void salonPrincess(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    placeSprite(c, a);
    Face f = salonFace();
    // The salon chair's back, her cape, her neck and face (the eyes and hair are sprites of their
    // own).
    roundedRectPath(cr, kMiddle - 230, 20, 460, 420, 60);
    fillVertical(cr, 440, Rgba::bytes(250, 130, 170), 20, Rgba::bytes(210, 90, 140), true);
    stroke(cr, Rgba::bytes(170, 60, 110), 4);
    headAndNeck(cr, f);
    cairo_new_path(cr);
    // f.cy - f.ry is the bottom of the face oval, so the collar follows the face if salonFace
    // changes, while the hem stays at y = 0.
    cairo_move_to(cr, kMiddle - 60, f.cy - f.ry - 40);
    cairo_curve_to(cr, kMiddle - 150, f.cy - f.ry - 60, kMiddle - 260, 300, kMiddle - 250, 0);
    cairo_line_to(cr, kMiddle + 250, 0);
    cairo_curve_to(cr, kMiddle + 260, 300, kMiddle + 150, f.cy - f.ry - 60, kMiddle + 60,
                   f.cy - f.ry - 40);
    cairo_curve_to(cr, kMiddle + 20, f.cy - f.ry - 70, kMiddle - 20, f.cy - f.ry - 70, kMiddle - 60,
                   f.cy - f.ry - 40);
    cairo_close_path(cr);
    fillVertical(cr, f.cy - f.ry, Rgba::bytes(200, 230, 255), 0, Rgba::bytes(150, 200, 245), true);
    stroke(cr, Rgba::bytes(100, 150, 210), 3);
    Dice dice(17);
    for (int i = 0; i < 14; ++i)
        sparkle(cr, kMiddle + dice.range(-200, 200), dice.range(30, f.cy - f.ry - 80), 8,
                Rgba(1, 1, 1, 0.8));
    // Face over the cape's collar.
    headAndNeck(cr, f);
    // The features have to come after the last headAndNeck call, which paints skin over the same
    // place.
    nose(cr, f);
    blush(cr, f, Rgba::bytes(255, 160, 175, 170));
    brows(cr, f, Rgba::bytes(90, 60, 45));
    lips(cr, f, palette::kLips);
}

void salonEyes(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    placeSprite(c, a);
    Face f = salonFace();
    if (a.params.str("eyes", "open") == "open") {
        eyeWhites(cr, f, false);
        cairo_save(cr);
        eyePath(cr, f);
        // Holds the irises within the eye shape. The clip is dropped again before the lashes,
        // which would otherwise be cut off at the edge of the eye.
        cairo_clip(cr);
        irises(cr, f, palette::kIris);
        cairo_restore(cr);
        lashes(cr, f, Rgba::bytes(70, 35, 35));
    } else {
        // Any value but "open" closes the eyes. A patch of skin 5 per cent larger than the eye
        // shape goes down first, and the closed lids are drawn on it.
        eyePath(cr, f, 1.05);
        setColor(cr, palette::kSkin);
        cairo_fill(cr);
        closedEyes(cr, f);
    }
}

void bottle(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    c.placeAt(0, 0);
    double h = c.height();
    Rgba col = a.params.color("color", Rgba::bytes(250, 150, 200));
    double body = h * 0.62;
    roundedRectPath(cr, -54, -h / 2 + 6, 108, body, 30);
    fillVertical(cr, -h / 2 + 6 + body, col.lighter(0.35), -h / 2 + 6, col.lighter(-0.15), true);
    stroke(cr, col.lighter(-0.45), 4);
    // The parts overlap so that no gap shows. At h = 200 the body spans -94 to 30, the neck 24 to
    // 68 and the cap 64 to 96, each drawn over the one before.
    roundedRectPath(cr, -22, -h / 2 + body, 44, h * 0.22, 8);
    setColor(cr, col.lighter(0.55));
    cairo_fill_preserve(cr);
    stroke(cr, col.lighter(-0.45), 3);
    roundedRectPath(cr, -30, h / 2 - h * 0.18, 60, h * 0.16, 10);
    setColor(cr, Rgba::bytes(250, 250, 255));
    cairo_fill_preserve(cr);
    stroke(cr, col.lighter(-0.45), 3);
    roundedRectPath(cr, -38, -h / 2 + body * 0.25, 76, body * 0.5, 14);
    setColor(cr, Rgba(1, 1, 1, 0.9));
    cairo_fill(cr);
    // "S" gives three staggered rings and "C" a heart; anything else, or no label, gives a star.
    std::string mark = a.params.str("label");
    if (mark == "S")
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, -14 + i * 14, -h / 2 + body * 0.5 + (i % 2) * 10, 9, 0, 2 * kPi);
            stroke(cr, col.lighter(-0.3), 3);
        }
    else if (mark == "C")
        heartPath(cr, 0, -h / 2 + body * 0.5, 34, true), setColor(cr, col.lighter(-0.2)),
            cairo_fill(cr);
    else
        starPath(cr, 0, -h / 2 + body * 0.5, 20, 9, 5), setColor(cr, col.lighter(-0.25)),
            cairo_fill(cr);
}

void bottlePour(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    int frame = a.params.integer("frame", 1), frames = std::max(1, a.params.integer("frames", 10));
    // Maps the frames, counted from 1, to 0 … 1: frame 4 of 10 gives 3 / 9 = 0.33. The inner
    // maximum keeps a single frame from dividing by zero.
    double t = (frame - 1.0) / std::max(1, frames - 1);
    // The bottle tips over (up to 100 degrees, to the left) and the product runs out in blobs.
    double tilt = 100 * std::min(1.0, t * 1.6);
    // The upright bottle is drawn on a canvas of its own with the same colour and label, then
    // painted as one picture, so its gradients turn with it.
    Canvas upright(c.width(), c.height());
    bottle(upright, a);
    cairo_surface_flush(cairo_get_target(upright.cr()));
    cairo_save(cr);
    // Works in raw pixels with y down, where a negative angle tips the top to the left. The
    // translation and the half-size offset of the source make it turn about its middle.
    cairo_identity_matrix(cr);
    cairo_translate(cr, c.width() / 2.0, c.height() / 2.0);
    cairo_rotate(cr, -tilt * kPi / 180);
    cairo_scale(cr, 0.78, 0.78);
    cairo_set_source_surface(cr, cairo_get_target(upright.cr()), -c.width() / 2.0,
                             -c.height() / 2.0);
    cairo_paint(cr);
    cairo_restore(cr);
    Rgba col = a.params.color("color", Rgba::bytes(250, 150, 200));
    if (t > 0.3) {
        c.placeAt(0, 0);
        // One blob as the pouring starts and six at t = 1, each 0.6 smaller in radius than the one
        // before. The fmod in their height makes them fall and start over as the frames go on.
        int drops = 1 + static_cast<int>((t - 0.3) * 8);
        for (int i = 0; i < drops; ++i) {
            double y = -30 - i * 22 - 30 * std::fmod(t * 7, 1.0);
            cairo_new_path(cr);
            cairo_arc(cr, -40 + i * 3, y, 9 - i * 0.6, 0, 2 * kPi);
            setColor(cr, col.lighter(0.2));
            cairo_fill_preserve(cr);
            stroke(cr, col.lighter(-0.3), 1.5);
        }
    }
}

void comb(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    c.placeAt(0, 0);
    double w = c.width();
    roundedRectPath(cr, -w / 2 + 8, 10, w - 16, 36, 14);
    setColor(cr, Rgba::bytes(250, 150, 200));
    cairo_fill_preserve(cr);
    stroke(cr, Rgba::bytes(200, 90, 150), 3);
    // The teeth reach up to 14 and the back begins at 10, so they join. They are 7 wide and 12
    // apart, which leaves gaps of 5.
    for (double x = -w / 2 + 18; x < w / 2 - 12; x += 12) {
        roundedRectPath(cr, x, -44, 7, 58, 3);
        setColor(cr, Rgba::bytes(250, 150, 200));
        cairo_fill(cr);
    }
}

void dryer(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    c.placeAt(0, 0);
    double ax = -150, ay = 70;
    a.params.point("air", ax, ay);
    // The nozzle's mouth is where the game lets the air out; the body and the handle behind it.
    double bx = ax + 190, by = ay - 10;
    // The handle is drawn first so that the round body covers its upper end; the nozzle's wide end
    // is hidden under the body in the same way.
    rod(cr, bx + 10, by - 40, bx + 40, -95, 36, Rgba::bytes(180, 150, 240));
    cairo_move_to(cr, bx - 40, by + 42);
    cairo_line_to(cr, ax + 8, ay + 26);
    cairo_line_to(cr, ax + 8, ay - 26);
    cairo_line_to(cr, bx - 40, by - 42);
    cairo_close_path(cr);
    fillVertical(cr, by + 42, Rgba::bytes(230, 220, 255), by - 42, Rgba::bytes(170, 150, 230),
                 true);
    stroke(cr, Rgba::bytes(110, 90, 180), 4);
    cairo_new_path(cr);
    cairo_arc(cr, bx, by, 64, 0, 2 * kPi);
    fillRadial(cr, bx - 18, by + 18, 74, Rgba::bytes(240, 230, 255), Rgba::bytes(160, 140, 230),
               true);
    stroke(cr, Rgba::bytes(110, 90, 180), 4);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, bx, by, 18 + i * 14, 0, 2 * kPi);
        stroke(cr, Rgba(1, 1, 1, 0.55), 3);
    }
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, ax, ay + i * 16);
        cairo_curve_to(cr, ax - 10, ay + i * 20 + 6, ax - 16, ay + i * 24 - 6, ax - 24,
                       ay + i * 28);
        stroke(cr, Rgba(1, 1, 1, 0.9), 4);
    }
}

void scissors(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    c.placeAt(0, 0);
    double open = a.params.num("open", 40);
    // When "frames" is given, "open" is a frame number from 1 and not an angle. The blades close
    // from 40 to 4 degrees and half open again at 22; the remainder repeats the cycle, so 6 gives
    // 40 and 0 gives 22.
    if (a.params.has("frames")) {
        const double angles[] = {40, 28, 14, 4, 22};
        open = angles[(a.params.integer("open", 1) - 1 + 5) % 5];
    }
    for (int s : {-1, 1}) {
        cairo_save(cr);
        // Dividing by 360 rather than 180 gives each blade half the angle: 40 degrees open turns
        // one 20 up and the other 20 down.
        cairo_rotate(cr, s * open * kPi / 360);
        // Blade to the left, finger ring to the right.
        cairo_move_to(cr, 8, s * 4);
        cairo_line_to(cr, -70, s * 2);
        cairo_line_to(cr, 8, -s * 10);
        cairo_close_path(cr);
        setColor(cr, Rgba::bytes(215, 222, 235));
        cairo_fill_preserve(cr);
        stroke(cr, Rgba::bytes(120, 130, 150), 2.5);
        rod(cr, 8, 0, 36, -s * 18, 9, Rgba::bytes(250, 130, 180));
        cairo_new_path(cr);
        cairo_arc(cr, 52, -s * 26, 17, 0, 2 * kPi);
        stroke(cr, Rgba::bytes(200, 80, 140), 10);
        cairo_new_path(cr);
        cairo_arc(cr, 52, -s * 26, 17, 0, 2 * kPi);
        stroke(cr, Rgba::bytes(250, 130, 180), 6);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 8, 0, 6, 0, 2 * kPi);
    setColor(cr, Rgba::bytes(250, 210, 90));
    cairo_fill(cr);
}

void straightener(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    c.placeAt(0, 0);
    for (int s : {-1, 1}) {
        cairo_save(cr);
        cairo_rotate(cr, s * 0.08);
        // The rectangle is given by its lower edge, so the lower arm starts at -22 to span -22 to
        // -2, the mirror image of 2 to 22.
        roundedRectPath(cr, -80, s > 0 ? 2 : -22, 170, 20, 8);
        setColor(cr, Rgba::bytes(120, 110, 150));
        cairo_fill(cr);
        roundedRectPath(cr, -80, s > 0 ? 4 : -18, 70, 14, 5);
        setColor(cr, Rgba::bytes(230, 230, 245));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 84, 0, 10, 0, 2 * kPi);
    setColor(cr, Rgba::bytes(250, 130, 180));
    cairo_fill(cr);
}

void curler(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    c.placeAt(0, 0);
    rod(cr, -80, 0, 20, 0, 30, Rgba::bytes(230, 220, 240));
    // Five slanted stripes 20 apart; the last ends at x = 16, just before the handle begins at 20.
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, -74 + i * 20, 16);
        cairo_line_to(cr, -64 + i * 20, -16);
    }
    stroke(cr, Rgba::bytes(200, 150, 220), 3);
    rod(cr, 20, 0, 84, 0, 24, Rgba::bytes(180, 130, 230));
    rod(cr, -60, 22, 10, 22, 8, Rgba::bytes(120, 110, 150));
}

void roller(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Rgba col =
        a.params.str("size") == "big" ? Rgba::bytes(250, 150, 200) : Rgba::bytes(140, 200, 250);
    // The corner radius is half the inner height, which makes the ends fully round: a height of 60
    // gives a bar 48 high with a radius of 24.
    roundedRectPath(cr, 6, 6, w - 12, h - 12, h / 2 - 6);
    fillVertical(cr, 0, col.lighter(0.4), h, col.lighter(-0.15), true);
    stroke(cr, col.lighter(-0.45), 3);
    for (double x = 16; x < w - 10; x += 14) {
        cairo_new_path(cr);
        cairo_arc(cr, x, h / 2, 3, 0, 2 * kPi);
        setColor(cr, Rgba(1, 1, 1, 0.8));
        cairo_fill(cr);
    }
}

void braidTool(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    c.placeAt(0, 0);
    int n = a.params.integer("braids", 2);
    for (int b = 0; b < n; ++b) {
        // Two braids stand 30 to each side of the middle; a single one stands on it.
        double x = n == 2 ? (b == 0 ? -30 : 30) : 0;
        for (int i = 0; i < 5; ++i) {
            cairo_save(cr);
            cairo_translate(cr, x, 50 - i * 22);
            cairo_rotate(cr, i % 2 ? 0.5 : -0.5);
            ellipsePath(cr, 0, 0, 13, 16);
            setColor(cr, Rgba::bytes(245, 200, 110));
            cairo_fill_preserve(cr);
            stroke(cr, Rgba::bytes(190, 140, 60), 2);
            cairo_restore(cr);
        }
        heartPath(cr, x, -60, 30, true);
        setColor(cr, Rgba::bytes(255, 110, 170));
        cairo_fill(cr);
    }
}

void hairbrush(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    c.placeAt(0, 0);
    rod(cr, 20, 0, 92, 0, 24, Rgba::bytes(180, 130, 230));
    ellipsePath(cr, -30, 0, 64, 38);
    fillVertical(cr, 38, Rgba::bytes(255, 200, 225), -38, Rgba::bytes(230, 130, 180), true);
    stroke(cr, Rgba::bytes(180, 80, 140), 3);
    // 21 bristle dots in three rows; even the corner ones, 45 across and 18 up from the head's
    // centre, lie inside its oval of 64 by 38.
    for (int i = -3; i <= 3; ++i)
        for (int j = -1; j <= 1; ++j) {
            cairo_new_path(cr);
            cairo_arc(cr, -30 + i * 15, j * 18, 3, 0, 2 * kPi);
            setColor(cr, Rgba::bytes(255, 250, 252));
            cairo_fill(cr);
        }
}

void salonShower(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    c.placeAt(0, 0);
    double w = c.width(), h = c.height();
    // Hung by its top-right corner, 200 right of and 150 above the finger; the water falls
    // 100 left of the finger.
    double fx = w / 2 - 200, fy = h / 2 - 150, wx = -100, wy = 10;
    a.params.point("water", wx, wy);
    // The head sits 50 above the water point, and its jets run from 18 to 60 below the head, so
    // they pass that point by 10. Changing the offset or the jets' length shifts where the water
    // seems to land.
    double headX = fx + wx, headY = fy + wy + 50;
    cairo_move_to(cr, w / 2 - 10, h / 2 - 20);
    cairo_curve_to(cr, w / 2 - 40, -h / 2 + 40, fx + 80, fy - 120, headX + 40, headY + 30);
    stroke(cr, Rgba::bytes(150, 160, 180), 16);
    cairo_move_to(cr, w / 2 - 10, h / 2 - 20);
    cairo_curve_to(cr, w / 2 - 40, -h / 2 + 40, fx + 80, fy - 120, headX + 40, headY + 30);
    stroke(cr, Rgba::bytes(210, 218, 232), 10);
    rod(cr, headX + 40, headY + 30, headX + 10, headY + 10, 22, Rgba::bytes(120, 200, 240));
    ellipsePath(cr, headX, headY, 48, 24);
    fillRadial(cr, headX - 10, headY + 8, 52, Rgba::bytes(235, 245, 255),
               Rgba::bytes(160, 190, 220), true);
    stroke(cr, Rgba::bytes(90, 120, 160), 4);
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, headX + i * 14, headY - 18);
        cairo_line_to(cr, headX + i * 18, headY - 60);
        stroke(cr, Rgba::bytes(120, 190, 250, 200), 4);
    }
}

void waterStream(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, w * (0.2 + 0.2 * i), 6);
        cairo_line_to(cr, w * (0.2 + 0.2 * i), h - 14);
        stroke(cr, Rgba::bytes(120, 190, 250, 200), 5);
        cairo_new_path(cr);
        // Every other stream has its drop 20 higher, so the ends do not line up.
        cairo_arc(cr, w * (0.2 + 0.2 * i), h - 10 - (i % 2) * 20, 6, 0, 2 * kPi);
        setColor(cr, Rgba::bytes(150, 210, 255, 230));
        cairo_fill(cr);
    }
}

void foam(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Rgba col = a.params.color("color", Rgba(1, 1, 1));
    // The seed depends on the picture's size alone, so foams of one size but different colours use
    // the same seed.
    Dice dice(static_cast<unsigned>(w * 7 + h));
    for (int i = 0; i < 40; ++i) {
        // The square root spreads the bubbles evenly over the oval; a plain uniform radius would
        // crowd them in the middle. The margin of 24 below is the largest bubble radius.
        double ang = dice.range(0, 2 * kPi), r = std::sqrt(dice.uniform());
        double x = w / 2 + std::cos(ang) * r * (w / 2 - 24),
               y = h / 2 + std::sin(ang) * r * (h / 2 - 24);
        double rr = dice.range(10, 24);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, rr, 0, 2 * kPi);
        fillRadial(cr, x - rr * 0.3, y - rr * 0.3, rr * 1.2, Rgba(1, 1, 1, 0.95),
                   col.withAlpha(0.85), true);
        stroke(cr, col.lighter(-0.2).withAlpha(0.7), 1.5);
    }
}

void lather(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Rgba col = a.params.color("color", Rgba(1, 1, 1));
    cloudPath(cr, w / 2, h / 2, w * 0.95, h * 0.85);
    fillVertical(cr, 0, Rgba(1, 1, 1, 0.95), h, col.withAlpha(0.95));
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        // The rings step evenly from 20 to 80 per cent of the width and cycle through three
        // heights, 35, 45 and 55 per cent.
        cairo_arc(cr, w * (0.2 + 0.12 * i), h * (0.35 + 0.1 * (i % 3)), 7, 0, 2 * kPi);
        stroke(cr, col.lighter(-0.25), 2);
    }
}

void shine(Canvas& c, const AssetSpec&) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    cairo_move_to(cr, w * 0.5, h * 0.08);
    cairo_curve_to(cr, w * 0.2, h * 0.35, w * 0.75, h * 0.65, w * 0.45, h * 0.92);
    // The curve scales with the picture, but this width and the sparkles' sizes are fixed, so a
    // smaller picture looks bolder.
    stroke(cr, Rgba(1, 1, 1, 0.85), 16);
    sparkle(cr, w * 0.55, h * 0.2, 18, Rgba(1, 1, 1));
    sparkle(cr, w * 0.4, h * 0.75, 12, Rgba(1, 1, 1));
}

void steamPuff(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    std::string part = a.params.str("part", "front");
    // The frame counts only for "anim", where each one lifts the steam by 18: frame 1 by nothing,
    // frame 4 by 54.
    double rise = part == "anim" ? (a.params.integer("frame", 1) - 1) * 18.0 : 0;
    double shift = part == "left" ? -w * 0.2 : part == "right" ? w * 0.2 : 0;
    // Each puff is kept wholly inside the picture, so that the steam thins out before its edges.
    const double inset = 4;
    for (int i = 0; i < 4; ++i) {
        double pw = 160 - i * 20, ph = 80 - i * 10;
        double x = w / 2 + shift + (i % 2 ? 1 : -1) * (30 + i * 20), y = h * 0.75 - i * 50 - rise;
        // std::clamp needs its lower bound no greater than its upper one. The first puff, 160 by
        // 80, therefore needs a picture at least 168 wide and 96 high.
        x = std::clamp(x, pw * 0.5 + inset, w - pw * 0.5 - inset);
        y = std::clamp(y, ph * 0.55 + inset, h - ph * 0.55 - inset);
        cloudPath(cr, x, y, pw, ph);
        // Higher puffs are smaller and fainter, going from 0.55 down to 0.31.
        setColor(cr, Rgba(1, 1, 1, 0.55 - i * 0.08));
        cairo_fill(cr);
    }
}

}  // namespace assetgen::draw
