// Geometry: vector length, a rectangle's transformed bounds, composing and inverting transforms.
#include "engine/base/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

// hypot avoids overflow in the squares of large components; (3, 4) gives 5.
float Vec2::length() const {
    return std::hypot(x, y);
}

Rect AffineTransform::apply(const Rect& r) const {
    const Vec2 corners[4] = {apply(Vec2{r.minX(), r.minY()}), apply(Vec2{r.maxX(), r.minY()}),
                             apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.maxY()})};
    // Seeded from a corner, not zero, so the box doesn't stretch to the origin. Rotation or a
    // negative scale can make any corner the extreme.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// The other translation passes through this linear part first: scaling(2, 2) * translation(3, 0)
// has tx 6, the reverse order 3.
AffineTransform AffineTransform::operator*(const AffineTransform& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return identity();
    const float inv = 1.0f / det;
    // The translation is undone after the linear part: scale 2 with tx 6 inverts to scale 0.5 with
    // tx -3.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
