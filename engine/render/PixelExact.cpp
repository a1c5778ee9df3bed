// isPixelExact: the quad upright and unscaled, its pixel and texel edges on whole numbers.
#include "engine/render/PixelExact.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kSlack = 1.0f / 256.0f;

bool whole(float v) {
    return std::fabs(v - std::round(v)) < kSlack;
}
bool same(float a, float b) {
    return std::fabs(a - b) < kSlack;
}

}  // namespace

bool isPixelExact(const Quad& q, int textureWidth, int textureHeight, float pointsToPixelsX,
                  float pointsToPixelsY) {
    // Upright, with the texture upright too: left and right edges share x and u, bottom and
    // top share y and v.
    if (q.bl.x != q.tl.x || q.br.x != q.tr.x || q.bl.y != q.br.y || q.tl.y != q.tr.y) return false;
    if (q.bl.u != q.tl.u || q.br.u != q.tr.u || q.bl.v != q.br.v || q.tl.v != q.tr.v) return false;
    const float left = q.bl.x * pointsToPixelsX, right = q.br.x * pointsToPixelsX;
    const float bottom = q.bl.y * pointsToPixelsY, top = q.tl.y * pointsToPixelsY;
    const float u0 = q.bl.u * static_cast<float>(textureWidth);
    const float u1 = q.br.u * static_cast<float>(textureWidth);
    const float vTop = q.tl.v * static_cast<float>(textureHeight);
    const float vBottom = q.bl.v * static_cast<float>(textureHeight);
    // Not mirrored, one texel a pixel each way.
    if (right <= left || top <= bottom || !same(right - left, u1 - u0) ||
        !same(top - bottom, vBottom - vTop))
        return false;
    return whole(left) && whole(bottom) && whole(u0) && whole(vTop);
}

}  // namespace engine
