// Vec2, Size, Rect and AffineTransform: the engine's 2D points, extents and transforms.
#pragma once

namespace engine {

// Serves both as a point and as an offset between points; a default one is (0, 0).
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    // Compares exactly, with no tolerance, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const;
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// The origin is the corner with the smallest x and y, and the far edges are derived from it, so
// moving the origin moves the whole rectangle. Nothing enforces a non-negative size: with width -5
// at x 0, maxX() is -5, below minX(), and containsPoint() finds no point inside.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float minX() const { return origin.x; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }

    // Edges count as inside, as they do for the engine's touch and overlap tests.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Two rectangles are apart when a gap separates them on either axis, so overlap is the absence
    // of all four gaps. The comparisons are strict: x ranges 0 to 10 and 10 to 15 still meet, and
    // a rectangle of zero size can intersect too.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
};

// 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct AffineTransform {
    // (a, b) is where the x unit vector goes and (c, d) where the y one goes; a quarter turn
    // taking x to y is 0, 1, -1, 0. The defaults leave points unchanged.
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

    // The translation is added after the linear part: {2, 0, 0, 2, 5, 0} takes (3, 4) to (11, 8).
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const;
    // this after other: (this ∘ other)(p) = this(other(p)).
    AffineTransform operator*(const AffineTransform& other) const;
    // Maps transformed points back, up to rounding. A transform that flattens the plane, such as
    // scaling(0, 1), has determinant 0 and yields the identity, with no other sign of failure.
    AffineTransform inverse() const;
    constexpr bool operator==(const AffineTransform&) const = default;
};

}  // namespace engine
