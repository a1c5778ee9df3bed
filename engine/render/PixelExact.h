// isPixelExact: whether a quad shows its texels one to one on framebuffer pixels.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// True when the quad shows its texels one to one on framebuffer pixels: upright, unscaled on
// screen, with pixel and texel edges on whole numbers. Bilinear and nearest sampling then give
// the same picture, and nearest is much cheaper to fill (full-window art at scale 1 is all of
// this kind). pointsToPixelsX/Y scale design points to framebuffer pixels.
bool isPixelExact(const Quad& quad, int textureWidth, int textureHeight, float pointsToPixelsX,
                  float pointsToPixelsY);

}  // namespace engine
