/*
 * Implements the quaternion, affine and colour arithmetic declared in the header. Euler angles
 * become a product of three axis turns and are recovered from the terms of the matching rotation
 * matrix, so the two conversions must keep the same axis order. The affine rotation is built by
 * turning the unit axes with the quaternion.
 */
#include "engine/Math.h"

#include <cstdio>
#include <cstring>
#include <numbers>

namespace quorvel {

namespace {
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float RadToDeg = 180.0f / std::numbers::pi_v<float>;

// Brings an angle into [0, 360): -90 gives 270 and 720 gives 0.
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // fmod of a tiny negative value can round up to exactly 360.
    return r >= 360.0f ? 0.0f : r;
}
}  // namespace

// The Hamilton product: the result turns by q first and then by p, so the order of the factors
// matters.
Rotation operator*(Rotation p, Rotation q) {
    return {p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y,
            p.w * q.y - p.x * q.z + p.y * q.w + p.z * q.x,
            p.w * q.z + p.x * q.y - p.y * q.x + p.z * q.w,
            p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z};
}

Rotation Rotation::FromEuler(Point3 degrees) {
    auto axis = [](float deg, float ax, float ay, float az) {
        // A quaternion holds the sine and cosine of half the angle.
        float h = deg * DegToRad * 0.5f;
        float s = std::sin(h);
        return Rotation{ax * s, ay * s, az * s, std::cos(h)};
    };
    // z first, then x, then y.
    return axis(degrees.y, 0, 1, 0) * axis(degrees.x, 1, 0, 0) * axis(degrees.z, 0, 0, 1);
}

Point3 Rotation::EulerAngles() const {
    // Inverse of FromEuler's y·x·z order.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the value just past 1, where asin returns NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey, ez;
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis and only their
        // combination is known; z is set to 0 and y takes the whole turn.
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0.0f;
    }
    return {Wrap360(ex * RadToDeg), Wrap360(ey * RadToDeg), Wrap360(ez * RadToDeg)};
}

Point3 Rotation::Apply(Point3 v) const {
    // v' = q v q*, written out.
    float tx = 2.0f * (y * v.z - z * v.y);
    float ty = 2.0f * (z * v.x - x * v.z);
    float tz = 2.0f * (x * v.y - y * v.x);
    // With t = 2 (q × v), this is v + w t + q × t, which holds only for a unit quaternion.
    return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz),
            v.z + w * tz + (x * ty - y * tx)};
}

Rotation Nlerp(Rotation a, Rotation b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // b and -b are the same rotation; flipping b when the dot product is negative takes the
    // shorter arc.
    float sign = dot < 0.0f ? -1.0f : 1.0f;
    Rotation r{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
               a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t};
    float len = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    // Unit inputs cannot reach zero length after the sign flip; this keeps other inputs from
    // dividing by zero.
    if (len <= 0.0f) return b;
    return {r.x / len, r.y / len, r.z / len, r.w / len};
}

Affine2 Affine2::Rotate(Rotation r) {
    // The turned x and y axes become the columns of the matrix, their z dropped: 60 degrees about
    // y shrinks x to half.
    Point3 ex = r.Apply(Point3{1, 0, 0});
    Point3 ey = r.Apply(Point3{0, 1, 0});
    return {ex.x, ex.y, ey.x, ey.y, 0.0f, 0.0f};
}

Affine2 Affine2::Inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane, such as a scale of 0 on one axis, has no inverse; the
    // result sends every point to the origin.
    if (det == 0.0f) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

bool ColorRgba::Parse(const char* text, ColorRgba& out) {
    if (text == nullptr || text[0] != '#') return false;
    size_t len = std::strlen(text + 1);
    if (len != 6 && len != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" reads as 255, 128, 0,
    // 255.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < len / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char ch = text[1 + i * 2 + k];
            int digit;
            if (ch >= '0' && ch <= '9')
                digit = ch - '0';
            else if (ch >= 'a' && ch <= 'f')
                digit = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F')
                digit = ch - 'A' + 10;
            else
                return false;
            byte = byte * 16 + static_cast<unsigned>(digit);
        }
        v[i] = byte;
    }
    // Written only once every digit has been accepted, so a failure leaves `out` as it was.
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

}  // namespace quorvel
