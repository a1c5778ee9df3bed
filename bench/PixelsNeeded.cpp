// Re-rasterising a captured frame against each texel's alpha, from the top down.
#include "PixelsNeeded.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace bench {

namespace {

// The alpha of a texture's stored texels (read back from the file for a moment, if they were
// let go after the upload).
struct Alphas {
    // A width of 0 marks a texture whose alpha could not be matched to its size; at() then answers
    // 0 everywhere.
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;

    // Nearest texel, without filtering. In a texture 4 wide, u = 0.5 gives column 2, and u = 1
    // gives 4, clamped to 3; coordinates outside 0 to 1 read the border texel.
    std::uint8_t at(float u, float v) const {
        if (width == 0) return 0;
        const int x =
            std::clamp(static_cast<int>(std::floor(u * static_cast<float>(width))), 0, width - 1);
        const int y =
            std::clamp(static_cast<int>(std::floor(v * static_cast<float>(height))), 0, height - 1);
        return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)];
    }
};

// Leaves the texture as it found it: pixels loaded here are released again, pixels already in
// memory stay.
Alphas alphasOf(engine::Texture2D& t) {
    const bool had = t.hasPixels();
    if (!had) t.reloadPixels();
    Alphas a{t.storedBox().width, t.storedBox().height, {}};
    a.alpha.reserve(t.rgba().size() / 4);
    for (std::size_t i = 3; i < t.rgba().size(); i += 4) a.alpha.push_back(t.rgba()[i]);
    // at() indexes by width and height, so a count that differs from their product would read the
    // wrong texel or past the end. A 4x4 box needs 16 alphas, from 64 bytes of RGBA.
    if (a.alpha.size() != static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height))
        a = {};
    if (!had) t.releasePixels();
    return a;
}

// With these factors a source of full alpha replaces what lies beneath it. Other blends, such as
// adding to the destination, let it show through, so they may not mark a pixel as covered.
bool isOver(engine::BlendFunc b) {
    return (b.src == engine::blend::kOne || b.src == engine::blend::kSrcAlpha) &&
           b.dst == engine::blend::kOneMinusSrcAlpha;
}

// x and y in pixels of the target, u and v across the texture, a the colour's alpha from 0 to 255.
struct Vertex {
    float x, y, u, v, a;
};

// Visits the pixels whose centres lie in the triangle (half-open edges, so that the two
// triangles of a quad share none), with the vertex attributes at each centre.
template <typename Visit>
void rasterise(const Vertex& p0, const Vertex& p1, const Vertex& p2, int width, int height,
               Visit&& visit) {
    // Twice the signed area. Dividing each edge value by it makes the weights positive inside for
    // either winding and lets them add up to 1; a flat triangle has no area to divide by.
    const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    if (area == 0) return;
    // The bounding box cut to the target, with x1 and y1 exclusive, so visit never gets a pixel
    // outside it. A span from 1.2 to 3.7 tries columns 1 to 3.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
    const int x1 = std::min(width, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
    const int y1 = std::min(height, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
    auto edge = [&](const Vertex& a, const Vertex& b, float x, float y) {
        return ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x)) / area;
    };
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
            const float w0 = edge(p1, p2, cx, cy), w1 = edge(p2, p0, cx, cy),
                        w2 = edge(p0, p1, cx, cy);
            if (w0 < 0 || w1 < 0 || w2 < 0 || (w0 == 0 && w1 == 0)) continue;
            if (w0 == 0 || w1 == 0 || w2 == 0) {
                // On an edge: only the side towards +x (or +y when vertical) has it.
                const float e = 1e-3f;
                // Tests the centre again, moved by 0.001 in x and 0.0005 in y. The part in y
                // settles horizontal edges, where a step along x alone would stay on the edge.
                if (edge(p1, p2, cx + e, cy + e * 0.5f) < 0 ||
                    edge(p2, p0, cx + e, cy + e * 0.5f) < 0 ||
                    edge(p0, p1, cx + e, cy + e * 0.5f) < 0)
                    continue;
            }
            visit(x, y, w0 * p0.u + w1 * p1.u + w2 * p2.u, w0 * p0.v + w1 * p1.v + w2 * p2.v,
                  w0 * p0.a + w1 * p1.a + w2 * p2.a);
        }
    }
}

}  // namespace

// The result has one entry per call, in the frame's order, though the calls are visited backwards.
// A design without area gives zero counts.
std::vector<CallPixels> pixelsByCall(const std::vector<Call>& frame, engine::Size design, int width,
                                     int height) {
    std::vector<CallPixels> byCall(frame.size());
    if (design.width <= 0 || design.height <= 0) return byCall;
    const float sx = static_cast<float>(width) / design.width;
    const float sy = static_cast<float>(height) / design.height;
    std::map<const engine::Texture2D*, Alphas> alphas;
    // Each texture is read once, before the walk, since many calls may share it and reading may
    // mean loading its file again.
    for (const Call& c : frame)
        if (c.texture && !alphas.count(c.texture.get()))
            alphas[c.texture.get()] = alphasOf(*c.texture);
    std::vector<std::uint8_t> covered(static_cast<std::size_t>(width) * height, 0);
    // The last call drawn lies on top, so going backwards means that whatever could hide a pixel
    // has been seen before it. The quads within a call run backwards for the same reason.
    for (std::size_t i = frame.size(); i-- > 0;) {
        const Call& call = frame[i];
        CallPixels& counts = byCall[i];
        const Alphas* texels = call.texture ? &alphas[call.texture.get()] : nullptr;
        const bool keeps = call.blend.keepsDestinationUnderZero();
        const bool over = isOver(call.blend);
        for (auto q = call.quads.rbegin(); q != call.quads.rend(); ++q) {
            auto vertex = [&](const engine::QuadVertex& v) {
                return Vertex{v.x * sx, v.y * sy, v.u, v.v, static_cast<float>(v.color.a)};
            };
            const Vertex bl = vertex(q->bl), br = vertex(q->br), tl = vertex(q->tl),
                         tr = vertex(q->tr);
            auto visit = [&](int x, int y, float u, float v, float a) {
                std::uint8_t& done = covered[static_cast<std::size_t>(y) * width + x];
                if (done) {
                    ++counts.hidden;
                    return;
                }
                // Without a texture the texel counts as opaque and the colour's alpha decides
                // alone. Otherwise both multiply: 128 and 128 give about 64.
                const float texel = texels ? texels->at(u, v) : 255.0f;
                const float alpha = texel * a / 255.0f;
                // Below 0.5 the alpha rounds to 0 of 255. Such a pixel is wasted only if the blend
                // then leaves the destination alone; under other blends it still counts as needed.
                if (alpha < 0.5f && keeps) {
                    ++counts.clear;
                    return;
                }
                ++counts.needed;
                // Only an alpha that rounds to 255 closes the pixel. At 254 the calls below still
                // show through and go on being counted.
                if (over && alpha > 254.5f) done = 1;
            };
            rasterise(bl, br, tl, width, height, visit);
            rasterise(tl, br, tr, width, height, visit);
        }
    }
    return byCall;
}

// Counts drawings, not distinct pixels: two half-transparent layers over an opaque one make 3 for
// a single pixel, and anything under the opaque one adds nothing.
std::uint64_t pixelsNeeded(const std::vector<Call>& frame, engine::Size design, int width,
                           int height) {
    std::uint64_t needed = 0;
    for (const CallPixels& c : pixelsByCall(frame, design, width, height)) needed += c.needed;
    return needed;
}

}  // namespace bench
