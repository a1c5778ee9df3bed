// GlesPlaneProgram: the program that samples each pixel by where it lies in the window.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// An upright quad's texture coordinates as a function of window pixels: u = x · su + ou and
// v = y · sv + ov at a pixel's centre (x, y), counted from the framebuffer's bottom-left corner.
// Every piece of a quad cut apart carries its whole's plane, so each of its pixels samples exactly
// what the whole would have there, whatever the scale: no coordinate is interpolated between
// corners that the whole did not have.
struct TexturePlane {
    float su = 0, ou = 0, sv = 0, ov = 0;
};

// The plane of an upright quad whose texture runs along the axes (u with x, v with y), whose
// points map to pixels by toPixelsX × toPixelsY from (originX, originY); false for any other.
bool planeOf(const Quad& quad, float toPixelsX, float toPixelsY, int originX, int originY,
             TexturePlane& plane);

// What the program reads of each corner.
struct PlaneVertex {
    float x = 0, y = 0;
    Color4B color;
    TexturePlane plane;
};
static_assert(sizeof(PlaneVertex) == 28, "vertices go to GL as they are laid out");

// The quad's corners with its plane, appended to `out`.
void appendPlaneVertices(const Quad& quad, const TexturePlane& plane,
                         std::vector<PlaneVertex>& out);

// Vertex colour times the texel at the pixel's plane coordinates: the textured program but for
// where its coordinates come from.
struct GlesPlaneProgram {
    GLuint id = 0;
    GLint projection = -1;              // mat4 u_mvpMatrix
    std::uint64_t projectionGiven = 0;  // the renderer's projection serial last set

    // Builds it in the current context; false (with a log line) when it does not build.
    bool build();
    void destroy();
    // The context is gone and took it with it.
    void forget() { *this = {}; }
};

}  // namespace engine
