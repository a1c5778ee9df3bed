// Renderer: the interface nodes draw through: quads and their vertices, frames, draw statistics.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture2D;

// One corner of a quad: position in design points (world space, y up), colour with alpha
// premultiplied into it as the blend expects, texture coordinate (0, 0 = top-left texel).
struct QuadVertex {
    float x = 0, y = 0;
    Color4B color;
    float u = 0, v = 0;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    QuadVertex bl, br, tl, tr;
};

// The axis-aligned box around a quad's corners.
inline Rect boundsOf(const Quad& q) {
    const float minX = std::min(std::min(q.bl.x, q.br.x), std::min(q.tl.x, q.tr.x));
    const float maxX = std::max(std::max(q.bl.x, q.br.x), std::max(q.tl.x, q.tr.x));
    const float minY = std::min(std::min(q.bl.y, q.br.y), std::min(q.tl.y, q.tr.y));
    const float maxY = std::max(std::max(q.bl.y, q.br.y), std::max(q.tl.y, q.tr.y));
    return {minX, minY, maxX - minX, maxY - minY};
}

struct RenderStats {
    std::size_t drawCalls = 0;
    std::size_t quads = 0;
    std::size_t textureBytes = 0;   // bytes of the textures resident on the GPU
    std::uint64_t pixelsDrawn = 0;  // framebuffer pixels the quads covered, each time covered
};

// What nodes draw into. The scene tree is visited in draw order and every node hands its quads
// over here; consecutive quads with the same texture and blend are batched into one draw call.
// A null texture draws flat colour (colour layers).
class Renderer {
  public:
    virtual ~Renderer() = default;

    // A frame of the window: `design` is the size of the point space the quads use, mapped onto
    // the whole framebuffer (exact fit).
    virtual void beginFrame(Size design, Color4F clear) = 0;
    virtual void drawQuads(Texture2D* texture, BlendFunc blend, const Quad* quads,
                           std::size_t count) = 0;
    // Quads over texels that are all opaque (drawn with the colour at full alpha): a renderer
    // may draw them without blending and leave out what they hide, the picture is the same.
    virtual void drawOpaqueQuads(Texture2D* texture, BlendFunc blend, const Quad* quads,
                                 std::size_t count) {
        drawQuads(texture, blend, quads, count);
    }
    virtual void endFrame() = 0;
    // Waits until everything handed over so far has been drawn.
    virtual void finish() = 0;
    // Whether each frame is shown or waited for before the next (true unless told otherwise).
    // A renderer may spend a little on frames nobody looks at so that they cost less in all.
    virtual void setFramesWatched(bool /*watched*/) {}
    // The part of point space the current target shows (the window in a frame, the target's
    // pixels off screen): a quad wholly outside it cannot be seen.
    virtual Rect visibleBounds() const = 0;

    // Off-screen drawing for render textures: between begin and end, quads go into a
    // width × height RGBA target whose points are its pixels; end reads it back (rows top down,
    // alpha premultiplied). Nested frames are not supported; false when no target could be made.
    virtual bool beginOffscreen(int width, int height, Color4F clear) = 0;
    virtual bool endOffscreen(std::vector<std::uint8_t>& rgba) = 0;

    // The last frame drawn to the window, rows top down, straight alpha.
    virtual bool readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;

    // The drawing surface was made again (the old GL context is gone): re-create programs,
    // re-upload live textures, reset the GL state cache.
    virtual void surfaceRecreated(int width, int height) = 0;

    virtual RenderStats lastFrameStats() const = 0;

    // Whether the window still shows the last frame drawn, pixel for pixel, so that a frame
    // with the same quads need not be drawn again (false unless the renderer knows: after a
    // new size, a new picture area or a lost context it is false until the next frame).
    virtual bool holdsLastFrame() const { return false; }
    // Window frames ended so far, whoever drew them (0 unless the renderer counts them).
    virtual std::uint64_t framesEnded() const { return 0; }
    // A frame the same as the last one drawn was not drawn: lastFrameStats() answers as if it
    // had been.
    virtual void keepFrame() {}

    // The widest or tallest texture the renderer can hold; 0 when it sets no limit.
    virtual int maxTextureSize() const { return 0; }
};

}  // namespace engine
