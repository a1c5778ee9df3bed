// The button icons, each drawn in a 100 × 100 box, and the lookup that draws one by name.
#include "Icons.h"

#include <cmath>
#include <functional>
#include <map>

#include "Shapes.h"

namespace assetgen::draw {

namespace {

using IconFn = std::function<void(cairo_t*, double, const Rgba&)>;

void fill(cairo_t* cr, const Rgba& c) {
    setColor(cr, c);
    cairo_fill(cr);
}

// Every icon is drawn for a 100 × 100 box centred on the origin and scaled by the caller.
const std::map<std::string, IconFn>& icons() {
    // Built once on the first call and kept for the life of the program, so the reference stays
    // valid. Names must be unique. Each entry draws with y growing downwards and ignores the size
    // it is passed; those that leave the ink unnamed as well have fixed colours and do not follow
    // the caller's.
    static const std::map<std::string, IconFn> table = {
        {"home",
         [](cairo_t* cr, double, const Rgba& ink) {
             cairo_move_to(cr, -38, -2);
             cairo_line_to(cr, 0, -36);
             cairo_line_to(cr, 38, -2);
             cairo_close_path(cr);
             fill(cr, ink);
             // The wall starts at -6, above the roof's base at -2, so the two ink shapes overlap
             // without a gap. The door ends at 12 + 22 = 34, level with the wall's foot at -6 +
             // 40.
             roundedRectPath(cr, -26, -6, 52, 40, 4);
             fill(cr, ink);
             roundedRectPath(cr, -8, 12, 16, 22, 3);
             fill(cr, ink.lighter(-0.45));
         }},
        {"menu",
         [](cairo_t* cr, double, const Rgba& ink) {
             for (int r = 0; r < 3; ++r)
                 for (int c = 0; c < 3; ++c) {
                     // Squares of 18 on a step of 24 leave gaps of 6; the last one ends at -33 +
                     // 48 + 18 = 33, so the grid is centred.
                     roundedRectPath(cr, -33 + c * 24, -33 + r * 24, 18, 18, 5);
                     fill(cr, ink);
                 }
         }},
        {"sound_on",
         [](cairo_t* cr, double, const Rgba& ink) {
             // The same speaker outline is repeated in "sound_off"; change both together, or the
             // speaker jumps when one icon replaces the other.
             cairo_move_to(cr, -34, -12);
             cairo_line_to(cr, -18, -12);
             cairo_line_to(cr, 2, -30);
             cairo_line_to(cr, 2, 30);
             cairo_line_to(cr, -18, 12);
             cairo_line_to(cr, -34, 12);
             cairo_close_path(cr);
             fill(cr, ink);
             for (int i = 0; i < 2; ++i) {
                 // With a current point left over, cairo_arc would first draw a line from it to
                 // the start of the arc. The two waves have radii 16 and 30 and open 56.25 degrees
                 // above and below the axis.
                 cairo_new_path(cr);
                 cairo_arc(cr, 4, 0, 16 + i * 14, -kPi / 3.2, kPi / 3.2);
                 stroke(cr, ink, 7);
             }
         }},
        {"sound_off",
         [](cairo_t* cr, double, const Rgba& ink) {
             cairo_move_to(cr, -34, -12);
             cairo_line_to(cr, -18, -12);
             cairo_line_to(cr, 2, -30);
             cairo_line_to(cr, 2, 30);
             cairo_line_to(cr, -18, 12);
             cairo_line_to(cr, -34, 12);
             cairo_close_path(cr);
             fill(cr, ink);
             // The cross is red whatever the ink. Its bars are separate sub-paths of one stroke
             // and stand to the right of the speaker, from 12 to 36.
             cairo_move_to(cr, 12, -14);
             cairo_line_to(cr, 36, 14);
             cairo_move_to(cr, 36, -14);
             cairo_line_to(cr, 12, 14);
             stroke(cr, Rgba(0.85, 0.2, 0.25), 8);
         }},
        {"gear",
         [](cairo_t* cr, double, const Rgba& ink) {
             starPath(cr, 0, 0, 38, 29, 8, 22.5);
             fill(cr, ink);
             cairo_new_path(cr);
             cairo_arc(cr, 0, 0, 24, 0, 2 * kPi);
             fill(cr, ink);
             // The hub is a darker disc painted on the wheel, not a hole, so what lies behind the
             // icon does not show through it.
             cairo_new_path(cr);
             cairo_arc(cr, 0, 0, 11, 0, 2 * kPi);
             fill(cr, ink.lighter(-0.5));
         }},
        {"scissors",
         [](cairo_t* cr, double, const Rgba& ink) {
             for (int s : {-1, 1}) {
                 cairo_move_to(cr, 0, 4);
                 cairo_line_to(cr, s * 30, -36);
                 stroke(cr, ink, 8);
                 cairo_new_path(cr);
                 cairo_arc(cr, s * 16, 24, 11, 0, 2 * kPi);
                 stroke(cr, ink, 7);
             }
         }},
        {"face",
         [](cairo_t* cr, double, const Rgba& ink) {
             cairo_new_path(cr);
             cairo_arc(cr, 0, 0, 34, 0, 2 * kPi);
             fill(cr, Rgba::bytes(255, 226, 208));
             cairo_new_path(cr);
             cairo_arc(cr, 0, 0, 34, 0, 2 * kPi);
             stroke(cr, ink, 5);
             for (int s : {-1, 1}) {
                 cairo_new_path(cr);
                 cairo_arc(cr, s * 13, -6, 5, 0, 2 * kPi);
                 fill(cr, ink);
                 cairo_new_path(cr);
                 cairo_arc(cr, s * 20, 10, 6, 0, 2 * kPi);
                 fill(cr, Rgba::bytes(255, 150, 170, 200));
             }
             cairo_new_path(cr);
             // With y downwards, 0.2 to 0.8 of kPi is the lower part of the circle, 36 to 144
             // degrees, so the arc is a smile.
             cairo_arc(cr, 0, 8, 12, 0.2 * kPi, 0.8 * kPi);
             stroke(cr, ink, 4);
             sparkle(cr, 30, -30, 14, Rgba::bytes(255, 250, 200));
         }},
        {"lipstick",
         [](cairo_t* cr, double, const Rgba& ink) {
             roundedRectPath(cr, -14, 0, 28, 36, 4);
             fill(cr, ink.lighter(-0.3));
             // The stick reaches 2 into the case, which starts at 0, so no gap shows between them.
             cairo_move_to(cr, -11, 2);
             cairo_line_to(cr, -11, -22);
             cairo_line_to(cr, 11, -36);
             cairo_line_to(cr, 11, 2);
             cairo_close_path(cr);
             fill(cr, Rgba::bytes(235, 60, 110));
         }},
        {"dress",
         [](cairo_t* cr, double, const Rgba& ink) {
             cairo_move_to(cr, -10, -36);
             cairo_line_to(cr, 10, -36);
             cairo_line_to(cr, 14, -8);
             cairo_line_to(cr, 36, 36);
             cairo_line_to(cr, -36, 36);
             cairo_line_to(cr, -14, -8);
             cairo_close_path(cr);
             fill(cr, ink);
             // The belt's ends are the waist corners of the outline above; if the waist moves,
             // move both.
             cairo_move_to(cr, -14, -8);
             cairo_line_to(cr, 14, -8);
             stroke(cr, ink.lighter(0.6), 5);
         }},
        {"reset",
         [](cairo_t* cr, double, const Rgba& ink) {
             cairo_new_path(cr);
             // The arc runs from -63 to 261 degrees and leaves 36 degrees open near the top. The
             // arrowhead sits on its starting end, near (12.7, -24.9).
             cairo_arc(cr, 0, 0, 28, -kPi * 0.35, kPi * 1.45);
             stroke(cr, ink, 9);
             cairo_move_to(cr, 12, -40);
             cairo_line_to(cr, 30, -22);
             cairo_line_to(cr, 6, -14);
             cairo_close_path(cr);
             fill(cr, ink);
         }},
        {"close",
         [](cairo_t* cr, double, const Rgba& ink) {
             cairo_move_to(cr, -22, -22);
             cairo_line_to(cr, 22, 22);
             cairo_move_to(cr, 22, -22);
             cairo_line_to(cr, -22, 22);
             stroke(cr, ink, 12);
         }},
        {"left",
         [](cairo_t* cr, double, const Rgba& ink) {
             // One open line, so its two arms meet in a proper join at the tip. "right" is this
             // shape with x negated.
             cairo_move_to(cr, 16, -30);
             cairo_line_to(cr, -20, 0);
             cairo_line_to(cr, 16, 30);
             stroke(cr, ink, 13);
         }},
        {"right",
         [](cairo_t* cr, double, const Rgba& ink) {
             cairo_move_to(cr, -16, -30);
             cairo_line_to(cr, 20, 0);
             cairo_line_to(cr, -16, 30);
             stroke(cr, ink, 13);
         }},
        {"blush",
         [](cairo_t* cr, double, const Rgba&) {
             roundedRectPath(cr, -36, -24, 72, 48, 14);
             fill(cr, Rgba::bytes(250, 240, 245));
             for (int s : {-1, 1}) {
                 cairo_new_path(cr);
                 cairo_arc(cr, s * 17, 0, 14, 0, 2 * kPi);
                 fill(cr, Rgba::bytes(250, 130, 160));
             }
         }},
        {"earrings",
         [](cairo_t* cr, double, const Rgba& ink) {
             for (int s : {-1, 1}) {
                 cairo_new_path(cr);
                 cairo_arc(cr, s * 16, -22, 6, 0, 2 * kPi);
                 stroke(cr, Rgba::bytes(230, 180, 60), 4);
                 starPath(cr, s * 16, 8, 17, 7, 5);
                 fill(cr, ink);
             }
         }},
        {"eyebrow",
         [](cairo_t* cr, double, const Rgba& ink) {
             for (int s : {-1, 1}) {
                 cairo_move_to(cr, s * 6, 4);
                 cairo_curve_to(cr, s * 14, -12, s * 30, -14, s * 40, 2);
                 stroke(cr, ink.lighter(-0.5), 9);
             }
         }},
        {"eye",
         [](cairo_t* cr, double, const Rgba& ink) {
             ellipsePath(cr, 0, 0, 38, 22);
             fill(cr, Rgba(1, 1, 1));
             cairo_new_path(cr);
             cairo_arc(cr, 0, 0, 16, 0, 2 * kPi);
             fill(cr, Rgba::bytes(90, 150, 230));
             cairo_new_path(cr);
             cairo_arc(cr, 0, 0, 7, 0, 2 * kPi);
             fill(cr, Rgba(0.1, 0.1, 0.15));
             // The rim comes last so that the white, iris and pupil cannot cover it; the ellipse
             // has to be built again because its fill used it up.
             ellipsePath(cr, 0, 0, 38, 22);
             stroke(cr, ink.lighter(-0.5), 4);
         }},
        {"lashes",
         [](cairo_t* cr, double, const Rgba& ink) {
             cairo_new_path(cr);
             // From kPi to 2 * kPi is the upper half when y points down, so this is a raised lid
             // with its top at 10 - 30 = -20.
             cairo_arc(cr, 0, 10, 30, kPi, 2 * kPi);
             stroke(cr, ink.lighter(-0.6), 6);
             for (int i = 0; i < 7; ++i) {
                 // The half step puts each lash in the middle of one of seven equal slices,
                 // keeping them off the lid's corners. For i = 3 the angle is 1.5 * kPi, and the
                 // lash runs straight up from (0, -20) to (0, -34).
                 double a = kPi + (i + 0.5) * kPi / 7;
                 cairo_move_to(cr, 30 * std::cos(a), 10 + 30 * std::sin(a));
                 cairo_line_to(cr, 44 * std::cos(a), 10 + 44 * std::sin(a));
             }
             stroke(cr, ink.lighter(-0.6), 4);
         }},
        {"liner",
         [](cairo_t* cr, double, const Rgba& ink) {
             cairo_move_to(cr, -30, 30);
             cairo_line_to(cr, 22, -22);
             stroke(cr, ink.lighter(-0.5), 12);
             cairo_move_to(cr, 22, -22);
             cairo_line_to(cr, 34, -34);
             stroke(cr, Rgba(0.1, 0.1, 0.1), 6);
         }},
        {"shadow",
         [](cairo_t* cr, double, const Rgba&) {
             roundedRectPath(cr, -38, -26, 76, 52, 10);
             fill(cr, Rgba::bytes(245, 240, 250));
             const int colours[4][3] = {
                 {120, 170, 250}, {240, 140, 200}, {160, 220, 150}, {250, 200, 90}};
             for (int i = 0; i < 4; ++i) {
                 // The index is split into two columns and two rows: i = 3 gives column 1, row 1
                 // and a colour disc at (0, 10). The right of the case stays free for the brush.
                 const int column = i % 2, row = i / 2;
                 cairo_new_path(cr);
                 cairo_arc(cr, -24 + column * 24, -10 + row * 20, 9, 0, 2 * kPi);
                 fill(cr, Rgba::bytes(colours[i][0], colours[i][1], colours[i][2]));
             }
             cairo_move_to(cr, 14, 20);
             cairo_line_to(cr, 34, -20);
             stroke(cr, Rgba::bytes(120, 90, 160), 6);
         }},
        {"hair",
         [](cairo_t* cr, double, const Rgba&) {
             Rgba hair = Rgba::bytes(230, 170, 80);
             cairo_move_to(cr, -30, 34);
             cairo_curve_to(cr, -46, -10, -30, -38, 0, -38);
             cairo_curve_to(cr, 30, -38, 46, -10, 30, 34);
             cairo_curve_to(cr, 18, 10, 18, -6, 0, -14);
             cairo_curve_to(cr, -18, -6, -18, 10, -30, 34);
             fill(cr, hair);
             cairo_new_path(cr);
             cairo_arc(cr, 0, 4, 16, 0, 2 * kPi);
             fill(cr, Rgba::bytes(255, 226, 208));
         }},
        {"haircolour",
         [](cairo_t* cr, double, const Rgba&) {
             const int colours[5][3] = {
                 {227, 34, 34}, {255, 150, 36}, {236, 212, 119}, {64, 223, 159}, {168, 134, 221}};
             for (int i = 0; i < 5; ++i) {
                 cairo_move_to(cr, -30 + i * 15, -32);
                 cairo_curve_to(cr, -22 + i * 15, -10, -38 + i * 15, 10, -30 + i * 15, 34);
                 stroke(cr, Rgba::bytes(colours[i][0], colours[i][1], colours[i][2]), 10);
             }
         }},
        {"band",
         [](cairo_t* cr, double, const Rgba& ink) {
             cairo_move_to(cr, -36, 22);
             cairo_line_to(cr, -36, -14);
             cairo_line_to(cr, -18, 4);
             cairo_line_to(cr, 0, -30);
             cairo_line_to(cr, 18, 4);
             cairo_line_to(cr, 36, -14);
             cairo_line_to(cr, 36, 22);
             cairo_close_path(cr);
             fill(cr, Rgba::bytes(250, 205, 70));
             // The band is gold whatever the ink, which colours just these three stones.
             for (int s : {-1, 0, 1}) {
                 cairo_new_path(cr);
                 cairo_arc(cr, s * 20, 12, 5, 0, 2 * kPi);
                 fill(cr, ink);
             }
         }},
        {"necklace",
         [](cairo_t* cr, double, const Rgba& ink) {
             cairo_new_path(cr);
             cairo_arc(cr, 0, -18, 32, 0.1 * kPi, 0.9 * kPi);
             stroke(cr, Rgba::bytes(235, 190, 80), 5);
             for (int i = 0; i < 7; ++i) {
                 // Seven beads from 0.15 to 0.85 of kPi stay inside the chain's own 0.1 to 0.9.
                 // The middle one, i = 3, is at half of kPi, so at (0, 14), and the heart hangs
                 // below it.
                 double a = (0.15 + i * 0.7 / 6) * kPi;
                 cairo_new_path(cr);
                 cairo_arc(cr, 32 * std::cos(a), -18 + 32 * std::sin(a), 5, 0, 2 * kPi);
                 fill(cr, Rgba(1, 1, 1));
             }
             heartPath(cr, 0, 26, 22);
             fill(cr, ink);
         }},
        {"bracelet",
         [](cairo_t* cr, double, const Rgba& ink) {
             ellipsePath(cr, 0, 0, 34, 20);
             stroke(cr, Rgba::bytes(235, 190, 80), 9);
             for (int i = 0; i < 6; ++i) {
                 // The beads use the band's own radii, 34 and 20, so they sit on its line. The 0.3
                 // turns the ring of six so that no bead falls on the far left or right end.
                 double a = i * kPi / 3 + 0.3;
                 cairo_new_path(cr);
                 cairo_arc(cr, 34 * std::cos(a), 20 * std::sin(a), 6, 0, 2 * kPi);
                 fill(cr, ink);
             }
         }},
        {"shoes",
         [](cairo_t* cr, double, const Rgba& ink) {
             cairo_move_to(cr, -38, 14);
             cairo_curve_to(cr, -36, -6, -20, -8, -8, -4);
             cairo_curve_to(cr, 8, 2, 30, 0, 38, 14);
             cairo_line_to(cr, 38, 22);
             cairo_line_to(cr, -38, 22);
             cairo_close_path(cr);
             fill(cr, ink);
             // The heel starts at 20, inside the sole that ends at 22, so the two join.
             cairo_move_to(cr, 30, 20);
             cairo_line_to(cr, 30, 38);
             stroke(cr, ink.lighter(-0.3), 6);
             heartPath(cr, -12, 6, 14);
             fill(cr, Rgba(1, 1, 1, 0.8));
         }},
        {"wings",
         [](cairo_t* cr, double, const Rgba& ink) {
             for (int s : {-1, 1}) {
                 ellipsePath(cr, s * 20, -10, 20, 28);
                 fill(cr, ink.lighter(0.4).withAlpha(0.9));
                 ellipsePath(cr, s * 16, 22, 14, 16);
                 fill(cr, ink.lighter(0.2).withAlpha(0.9));
             }
         }},
    };
    return table;
}

}  // namespace

bool icon(cairo_t* cr, const std::string& name, double cx, double cy, double size,
          const Rgba& ink) {
    auto it = icons().find(name);
    // An unknown name leaves the context untouched and is reported by false, so the caller can
    // react.
    if (it == icons().end()) return false;
    cairo_save(cr);
    // Translating before scaling keeps cx and cy in the caller's units. At size 50 the factor is
    // 0.5: the box runs 25 to each side and a line of width 7 comes out 3.5 wide. Size must not be
    // 0, which cairo treats as an invalid matrix.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 100, size / 100);
    // cairo_save does not cover the current path, so points left by the caller would join the
    // icon's first shape. The caller's own path is therefore lost.
    cairo_new_path(cr);
    it->second(cr, size, ink);
    // Undoes the move and scale as well as the colour and line width set by the icon.
    cairo_restore(cr);
    return true;
}

}  // namespace assetgen::draw
