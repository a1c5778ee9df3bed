// What a captured frame needs drawn: the pixels of every layer from the topmost opaque one up.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/base/Geometry.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Renderer.h"

namespace bench {

// One drawQuads call of a window frame.
using Call = engine::FrameCapture::Call;

// The frame re-rasterised on the CPU at width × height pixels (design points stretched over
// them), each quad's texels sampled nearest: from the last call down, a pixel counts for every
// quad that puts something on it (alpha above zero, or any blend that changes what is below
// under zeros) until one puts opaque colour there over what is below. The least a renderer
// drawing quads can draw and show the same picture.
std::uint64_t pixelsNeeded(const std::vector<Call>& frame, engine::Size design, int width,
                           int height);

// Where one call's quads fall, drawn whole (pixels, each quad counted on its own): on pixels it
// is needed on, on pixels a later opaque one already hides, and on pixels where it adds nothing
// (transparent texels under a blend that keeps what is below).
struct CallPixels {
    std::uint64_t needed = 0, hidden = 0, clear = 0;
    std::uint64_t covered() const { return needed + hidden + clear; }
};

// The same re-rasterisation as pixelsNeeded, told call by call (in the frame's order).
std::vector<CallPixels> pixelsByCall(const std::vector<Call>& frame, engine::Size design, int width,
                                     int height);

}  // namespace bench
