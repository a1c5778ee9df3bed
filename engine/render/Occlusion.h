// What a later opaque rectangle of the same frame hides: quads dropped or cut around it.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Whether the quad is an upright rectangle (edges along the axes) with some area.
bool isUprightRect(const Quad& q);

// Collects, from the top of a frame down, the upright rectangles that paint every pixel under
// them opaque, and tells of each quad below them what is left of it to draw. Points map to the
// target's pixels by toPixelsX × toPixelsY; a rectangle hides only the pixels whose centres lie
// inside it, so it is taken to the whole pixels it is sure to paint.
class Occlusion {
  public:
    // An upright box in points, by its edges.
    struct Box {
        float x0, y0, x1, y1;
    };

    Occlusion(float toPixelsX, float toPixelsY) : toPixelsX_(toPixelsX), toPixelsY_(toPixelsY) {}

    // Adds a quad that paints every pixel it covers opaque (upright ones only count). Small
    // rectangles are not worth asking about and are left out, as is anything past the most
    // kept.
    void add(const Quad& q);
    // Whether the box lies wholly under what has been added.
    bool hides(const Rect& box) const;
    // Whether a quad with this box is worth asking about at all.
    bool worthAsking(const Rect& box) const {
        return !hiders_.empty() &&
               box.size.width * toPixelsX_ * box.size.height * toPixelsY_ >= kMinAskedPixels;
    }
    // The pieces of an upright quad, with colour and texture coordinates following position,
    // that lie outside what has been added (appended to `out`). False, with nothing appended,
    // when none of it is hidden: the quad is drawn whole. An empty result (true, nothing
    // appended) means it is hidden entirely.
    bool cut(const Quad& q, std::vector<Quad>& out) const;
    // The parts of the box outside what has been added (appended to `out`, in points; the
    // edges they share with what was added fall on whole pixels). The rectangles hiding most
    // of the box are cut around first, until one would make more than kMaxPieces parts: it and
    // those after it are left out, and what they hide stays in the parts (they paint over it).
    // False, with nothing appended, when none of it is left out; an empty result (true) means
    // all of it is hidden.
    bool uncovered(const Rect& box, std::vector<Box>& out) const;

    std::size_t size() const { return hiders_.size(); }

    // Rectangles smaller than this many pixels are not kept; at most kMaxHiders are.
    static constexpr float kMinPixels = 16 * 16;
    static constexpr std::size_t kMaxHiders = 1024;
    // Quads smaller than this many pixels cost less to draw than to ask about.
    static constexpr float kMinAskedPixels = 16 * 16;
    // A quad is cut into at most this many pieces: enough for a full-window background under a
    // character and a screenful of panels, few enough that asking costs at most kMaxHiders ×
    // kMaxPieces box tests a quad and drawing the pieces little more than drawing it whole.
    static constexpr std::size_t kMaxPieces = 128;

  private:
    std::vector<Box> hiders_;  // in points, shrunk to whole pixels
    std::vector<Box> bounds_;  // the same unshrunk, where points are not pixels
    float toPixelsX_, toPixelsY_;
};

}  // namespace engine
