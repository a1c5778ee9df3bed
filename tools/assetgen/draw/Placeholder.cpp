/*
 * Draws a rounded, outlined block whose colour, inset, corner radius and outline width come from
 * the asset's parameters, with a fallback for each.
 */
#include "Placeholder.h"

#include "Shapes.h"

namespace assetgen::draw {

void plain(Canvas& c, const AssetSpec& a) {
    cairo_t* cr = c.cr();
    Rgba fill = a.params.color("color", Rgba::bytes(235, 225, 240));
    double inset = a.params.num("inset", 2);
    // By default a 100 by 60 canvas gives a 96 by 56 block with radius 9, 0.15 of the shorter
    // side.
    roundedRectPath(
        cr, inset, inset, c.width() - 2 * inset, c.height() - 2 * inset,
        a.params.num("radius", 0.15 * (c.width() < c.height() ? c.width() : c.height())));
    fillAndOutline(cr, fill, fill.lighter(-0.35), a.params.num("outline", 2));
}

}  // namespace assetgen::draw
