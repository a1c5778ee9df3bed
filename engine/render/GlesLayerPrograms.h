// GlesLayerPrograms: the programs that composite 2 to 8 layers of one quad in a single pass.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

#include "engine/render/GlesStateCache.h"

namespace engine {

// A program that composites several layers of one quad in a single pass: each layer is its
// texture times its tint, laid over the ones before it (premultiplied "over"), so the
// framebuffer is blended once instead of once a layer.
struct GlesLayerProgram {
    GLuint id = 0;
    GLint projection = -1;              // mat4 u_mvpMatrix
    GLint tints = -1;                   // vec4 u_tint[n], premultiplied
    std::uint64_t projectionGiven = 0;  // the renderer's projection serial last set
};

// The programs for 2 … kMaxLayers layers, built when first asked for (GLES2 promises eight
// texture units to a fragment shader).
class GlesLayerPrograms {
  public:
    static constexpr int kMaxLayers = GlesStateCache::kTextureUnits;

    // Null when the program for n layers does not build (then it is not tried again).
    GlesLayerProgram* get(int layers);
    // Deletes the programs (context current).
    void destroy();
    // The context is gone and took them with it.
    void forget();

  private:
    GlesLayerProgram programs_[kMaxLayers + 1];
    bool failed_[kMaxLayers + 1] = {};
};

}  // namespace engine
