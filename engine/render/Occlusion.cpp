// Dropping and cutting quads that a later opaque rectangle of the same frame hides.
#include "engine/render/Occlusion.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Positions within this of a whole pixel count as on it.
constexpr float kSlack = 1.0f / 256.0f;
// How near a pixel's centre an edge may pass and still be sure to have it on the side it lies:
// GLES2 promises four bits of sub-pixel precision, so a vertex may move by 1/32 of a pixel.
constexpr float kSure = 1.0f / 16.0f;

// The attribute at x along an edge from xa (value a) to xb (value b); the ends exactly.
float along(float a, float b, float x, float xa, float xb) {
    if (x == xa) return a;
    if (x == xb) return b;
    return a + (x - xa) / (xb - xa) * (b - a);
}

}  // namespace

bool isUprightRect(const Quad& q) {
    return q.bl.x == q.tl.x && q.br.x == q.tr.x && q.bl.y == q.br.y && q.tl.y == q.tr.y &&
           q.bl.x != q.br.x && q.bl.y != q.tl.y;
}

void Occlusion::add(const Quad& q) {
    if (hiders_.size() >= kMaxHiders || !isUprightRect(q)) return;
    const Rect r = boundsOf(q);
    // Only pixels whose centres lie inside are sure to be painted. Where points are pixels, the
    // rectangles lie on whole pixels and are taken at the whole pixels inside them; elsewhere
    // their edges fall anywhere, and the box goes to the outer edges of the first and last pixels
    // they paint (a centre on an edge, or near one, is not sure).
    const bool onPixels = toPixelsX_ == 1 && toPixelsY_ == 1;
    const float reach = onPixels ? kSlack : 0.5f - kSure;
    const float px0 = std::ceil(r.minX() * toPixelsX_ - reach);
    const float px1 = std::floor(r.maxX() * toPixelsX_ + reach);
    const float py0 = std::ceil(r.minY() * toPixelsY_ - reach);
    const float py1 = std::floor(r.maxY() * toPixelsY_ + reach);
    if (px1 <= px0 || py1 <= py0 || (px1 - px0) * (py1 - py0) < kMinPixels) return;
    hiders_.push_back({px0 / toPixelsX_, py0 / toPixelsY_, px1 / toPixelsX_, py1 / toPixelsY_});
    // A quad within the rectangle itself has its pixels' centres within it too, or on the same
    // edge (decided alike for both): where edges fall anywhere, that hides it as well.
    if (!onPixels) bounds_.push_back({r.minX(), r.minY(), r.maxX(), r.maxY()});
}

bool Occlusion::hides(const Rect& box) const {
    auto within = [&](const Box& h) {
        return box.minX() >= h.x0 && box.maxX() <= h.x1 && box.minY() >= h.y0 && box.maxY() <= h.y1;
    };
    return std::any_of(hiders_.begin(), hiders_.end(), within) ||
           std::any_of(bounds_.begin(), bounds_.end(), within);
}

bool Occlusion::uncovered(const Rect& box, std::vector<Box>& out) const {
    const Box whole{box.minX(), box.minY(), box.maxX(), box.maxY()};
    // The rectangles over the box, those hiding most of it first: once the pieces would grow
    // too many, the rest are left to paint over what they hide (asking about each of them
    // too would cost more than it spares).
    std::vector<std::pair<float, const Box*>> over;
    for (const Box& h : hiders_) {
        const float w = std::min(whole.x1, h.x1) - std::max(whole.x0, h.x0);
        const float t = std::min(whole.y1, h.y1) - std::max(whole.y0, h.y0);
        if (w > 0 && t > 0) over.emplace_back(w * t, &h);
    }
    std::stable_sort(over.begin(), over.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Box> pieces{whole};
    std::vector<Box> next;
    bool touched = false;
    for (const auto& entry : over) {
        const Box& h = *entry.second;
        next.clear();
        bool cuts = false;
        for (const Box& p : pieces) {
            if (p.x1 <= h.x0 || h.x1 <= p.x0 || p.y1 <= h.y0 || h.y1 <= p.y0) {
                next.push_back(p);
                continue;
            }
            cuts = true;
            const float y0 = std::max(p.y0, h.y0), y1 = std::min(p.y1, h.y1);
            if (p.y0 < h.y0) next.push_back({p.x0, p.y0, p.x1, h.y0});
            if (h.y1 < p.y1) next.push_back({p.x0, h.y1, p.x1, p.y1});
            if (p.x0 < h.x0) next.push_back({p.x0, y0, h.x0, y1});
            if (h.x1 < p.x1) next.push_back({h.x1, y0, p.x1, y1});
        }
        if (next.size() > kMaxPieces) break;
        if (!cuts) continue;
        touched = true;
        pieces.swap(next);
    }
    if (!touched) return false;
    // A sliver between a rectangle and the whole pixels it paints holds no pixel's centre: it
    // would draw nothing.
    auto holdsCentres = [](float from, float to, float toPixels) {
        return std::ceil(from * toPixels - 0.5f - kSure) < to * toPixels - 0.5f + kSure;
    };
    for (const Box& p : pieces)
        if (holdsCentres(p.x0, p.x1, toPixelsX_) && holdsCentres(p.y0, p.y1, toPixelsY_))
            out.push_back(p);
    return true;
}

bool Occlusion::cut(const Quad& q, std::vector<Quad>& out) const {
    if (!isUprightRect(q)) return false;
    // Colour and texture coordinates must follow position along the axes for pieces to show
    // what the whole would.
    if (q.bl.u != q.tl.u || q.br.u != q.tr.u || q.bl.v != q.br.v || q.tl.v != q.tr.v ||
        !(q.bl.color == q.br.color && q.bl.color == q.tl.color && q.bl.color == q.tr.color))
        return false;
    std::vector<Box> pieces;
    if (!uncovered(boundsOf(q), pieces)) return false;
    const float xa = q.bl.x, xb = q.br.x, ya = q.bl.y, yb = q.tl.y;
    for (const Box& p : pieces) {
        // The same winding as the whole: bl stays on the side of the whole's bl.
        const float left = xa < xb ? p.x0 : p.x1, right = xa < xb ? p.x1 : p.x0;
        const float bottom = ya < yb ? p.y0 : p.y1, top = ya < yb ? p.y1 : p.y0;
        const float uL = along(q.bl.u, q.br.u, left, xa, xb);
        const float uR = along(q.bl.u, q.br.u, right, xa, xb);
        const float vB = along(q.bl.v, q.tl.v, bottom, ya, yb);
        const float vT = along(q.bl.v, q.tl.v, top, ya, yb);
        const Color4B c = q.bl.color;
        out.push_back({{left, bottom, c, uL, vB},
                       {right, bottom, c, uR, vB},
                       {left, top, c, uL, vT},
                       {right, top, c, uR, vT}});
    }
    return true;
}

}  // namespace engine
