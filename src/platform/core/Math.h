// Small value types shared by the whole engine: vectors, colours, rectangles, 2D affine matrices.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ds {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 Scale(Vec2 o) const { return {x * o.x, y * o.y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // The factor is not clamped, so t outside 0..1 extrapolates: from 0 to 10 with t = 1.5 gives
    // 15.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 converts to a Vec3 silently, with z = 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
};

// Rotation stored the way the save records write it: {"x","y","z","w"}.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr bool operator==(const Quaternion&) const = default;
    // Rotation about z by `deg` degrees, the only rotation a 2D game uses.
    static Quaternion FromZ(float deg) {
        // A quaternion holds half the angle, so the divisor is 360 instead of 180: 90 degrees
        // gives h ≈ 0.785 and z = w ≈ 0.707.
        float h = deg * 3.14159265358979f / 360.0f;
        return {0, 0, std::sin(h), std::cos(h)};
    }
    // Reads only z and w, so the result is right only for a pure z rotation. Doubling atan2 gives
    // a range of -360..360, and FromZ(270) comes back as about 270 rather than -90.
    float ZDegrees() const { return 2.0f * std::atan2(z, w) * 180.0f / 3.14159265358979f; }
};

// Colour with float channels in 0..1, stored as {"r","g","b","a"}.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float na) const { return {r, g, b, na}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // From 0xRRGGBB (alpha 1) — the notation of the palette.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        // The masks drop any bits above the low 24, so alpha comes from the parameter alone.
        // 0xFF8000 gives r = 1, g ≈ 0.502, b = 0.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    uint8_t R8() const { return To8(r); }
    uint8_t G8() const { return To8(g); }
    uint8_t B8() const { return To8(b); }
    uint8_t A8() const { return To8(a); }
    // Clamping comes first because converting an out-of-range float to uint8_t is undefined.
    // Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    static uint8_t To8(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
};

// Axis-aligned rectangle: x, y is the lower-left corner (y grows upwards in canvas space).
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr float xMax() const { return x + w; }
    constexpr float yMax() const { return y + h; }
    constexpr Vec2 center() const { return {x + w / 2, y + h / 2}; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 size() const { return {w, h}; }
    // All four edges count as inside, so a point on the border shared by two rectangles is in
    // both.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr bool Overlaps(const Rect& o) const {
        // The comparisons are strict, unlike Contains: rectangles that merely share an edge do not
        // overlap.
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    static Rect Intersect(const Rect& a, const Rect& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        // Without the max, disjoint inputs would give a negative size. Spans 0..10 and 15..20 give
        // x0 = 15, x1 = 10 and so a width of 0.
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    constexpr bool operator==(const Rect&) const = default;
};

// 2D affine transform: [a c tx; b d ty]. Maps a local point p to (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, for directions and offsets that must not move with the origin.
    constexpr Vec2 ApplyVector(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    constexpr Affine operator*(const Affine& o) const {  // this ∘ o
        // The right operand acts first: (A * B).Apply(p) equals A.Apply(B.Apply(p)), so a parent's
        // matrix goes on the left.
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine Inverse() const {
        float det = a * d - b * c;
        // A matrix with almost no area, such as one with a zero scale, has no inverse. The
        // identity is returned instead, so callers get finite numbers but not a true inverse.
        if (std::fabs(det) < 1e-12f) return {};
        float id = 1.0f / det;
        // The last two terms are the negated translation taken through the inverted 2x2 part. For
        // scale 2 and tx = 10 the new tx is -5, so 10 maps back to 0.5 * 10 - 5 = 0.
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine TRS(Vec2 t, float zDeg, Vec2 s) {
        float r = zDeg * 3.14159265358979f / 180.0f, cs = std::cos(r), sn = std::sin(r);
        // Scales first, then rotates counter-clockwise, then translates. With zDeg = 90 and s =
        // (2, 1), the point (1, 0) lands on (0, 2) plus t.
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // Uniform-ish scale of the transform (length of the x axis), used for text and line sizes.
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    // A length, so the sign of a mirrored axis is lost.
    float ScaleY() const { return std::sqrt(c * c + d * d); }
    // Measures where the x axis points, so a negative x scale turns the reading by 180 degrees.
    float RotationDegrees() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }
};

namespace math {
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// An empty range yields 0 instead of dividing by zero. The result is not clamped: a = 10, b = 20,
// v = 25 gives 1.5.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : (v - a) / (b - a); }
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Landing exactly on the target prevents overshoot: 0.9 towards 1 with a step of 0.25 gives 1.
    // maxDelta must not be negative, or the value moves away from the target.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
}  // namespace math
}  // namespace ds
