#pragma once
// Value types shared by every layer: layout vectors, rotations, colours, grid cells, and the
// 2D affine transform that the layout tree and the renderer use.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace quorvel {

struct Point2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Point2 operator+(Point2 a, Point2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Point2 operator-(Point2 a, Point2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Point2 operator-(Point2 a) { return {-a.x, -a.y}; }
    friend Point2 operator*(Point2 a, float s) { return {a.x * s, a.y * s}; }
    friend Point2 operator*(float s, Point2 a) { return {a.x * s, a.y * s}; }
    friend Point2 operator/(Point2 a, float s) { return {a.x / s, a.y / s}; }
    // Component-wise product, used for anchor × size.
    friend Point2 Scale(Point2 a, Point2 b) { return {a.x * b.x, a.y * b.y}; }
    friend bool operator==(Point2 a, Point2 b) = default;
    float Length() const { return std::hypot(x, y); }
};

inline Point2 Lerp(Point2 a, Point2 b, float t) {
    return a + (b - a) * t;
}

struct Point3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend Point3 operator+(Point3 a, Point3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Point3 operator-(Point3 a, Point3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Point3 operator*(Point3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Point3 a, Point3 b) = default;
    Point2 XY() const { return {x, y}; }
};

inline Point3 Lerp(Point3 a, Point3 b, float t) {
    return a + (b - a) * t;
}

// A unit quaternion. The game only turns about z, but tweens interpolate whole quaternions.
struct Rotation {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static Rotation Identity() { return {}; }
    // Euler angles in degrees, applied z, then x, then y.
    static Rotation FromEuler(Point3 degrees);
    static Rotation FromEulerZ(float degrees) { return FromEuler({0.0f, 0.0f, degrees}); }
    // Euler angles in degrees, each in [0, 360).
    Point3 EulerAngles() const;
    // Rotates v by this rotation (used to place a child after its parent's turn).
    Point3 Apply(Point3 v) const;
    Point2 Apply(Point2 v) const {
        Point3 r = Apply(Point3{v.x, v.y, 0.0f});
        return {r.x, r.y};
    }
    friend Rotation operator*(Rotation a, Rotation b);
    friend bool operator==(Rotation a, Rotation b) = default;
};

// Normalised linear interpolation along the shorter arc; t is clamped to [0, 1].
Rotation Nlerp(Rotation a, Rotation b, float t);

struct ColorRgba {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(ColorRgba p, ColorRgba q) = default;
    // "#RRGGBB" or "#RRGGBBAA"; returns false and leaves out untouched on a malformed text.
    static bool Parse(const char* text, ColorRgba& out);
};

struct GridCoord {
    int x = 0;
    int y = 0;

    friend GridCoord operator+(GridCoord a, GridCoord b) { return {a.x + b.x, a.y + b.y}; }
    friend GridCoord operator-(GridCoord a, GridCoord b) { return {a.x - b.x, a.y - b.y}; }
    friend bool operator==(GridCoord a, GridCoord b) = default;
};

// 2D affine transform: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Affine2 Translate(Point2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
    static Affine2 Scale(Point2 s) { return {s.x, 0.0f, 0.0f, s.y, 0.0f, 0.0f}; }
    // The projection of the rotation onto the xy plane.
    static Affine2 Rotate(Rotation r);

    Point2 Apply(Point2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 Inverse() const;
    friend Affine2 operator*(const Affine2& m, const Affine2& n) {
        return {m.a * n.a + m.c * n.b,          m.b * n.a + m.d * n.b,
                m.a * n.c + m.c * n.d,          m.b * n.c + m.d * n.d,
                m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }
};

// "Rounded": to the nearest integer, halves to even (the default floating-point rounding mode).
inline int RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace quorvel

template <>
struct std::hash<quorvel::GridCoord> {
    size_t operator()(quorvel::GridCoord c) const noexcept {
        return std::hash<int64_t>{}((static_cast<int64_t>(c.x) << 32) ^ static_cast<uint32_t>(c.y));
    }
};
