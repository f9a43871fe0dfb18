/*
 * Holds the small value types for positions, colours, rotations and transforms, with the short
 * arithmetic inline and the longer trigonometry and matrix work in math.cpp. Axes are +X right, +Y
 * up and +Z forward, and angles passed to functions are in degrees. Rotations compose as
 * quaternions and become a matrix through Mat4::trs. Default values are useful ones: zero vectors,
 * opaque white, no rotation, the identity matrix.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cb {

inline constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
inline constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  constexpr bool operator==(const Vec3&) const = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float lengthSquared() const { return x * x + y * y + z * z; }
  // A vector too short to have a direction gives zero rather than NaN, so callers can test the
  // result's length, as Quat::lookRotation does.
  Vec3 normalized() const {
    const float len = length();
    return len > 1e-8f ? *this / len : Vec3{};
  }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
};

constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order of arguments sets the sign: cross(right, up) is forward and cross(up, forward) is
// right, while swapping them negates the result.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// t is not clamped, so 1.5 goes half the distance past b; pass it through clamp01 where that
// matters.
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

/// Moves `current` towards `target` by at most `maxDelta`.
inline float moveTowards(float current, float target, float maxDelta) {
  // Returning the target itself ends the motion exactly on it instead of stepping back and forth.
  // From 10 towards 4 by 2.5 gives 7.5, then 5, then 4.
  if (std::abs(target - current) <= maxDelta) return target;
  return current + std::copysign(maxDelta, target - current);
}

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  // Alpha is left as it is, so dimming a colour does not make it see-through.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

constexpr Color lerp(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

/// Unit quaternion. Euler angles are in degrees and apply about Z, then X, then Y.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quat identity() { return {}; }
  static Quat angleAxis(float degrees, Vec3 axis);
  static Quat euler(Vec3 degrees);
  static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
  /// Rotation whose forward (+Z) points along `forward` with `up` as close to up as possible.
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
  static Quat slerp(Quat a, Quat b, float t);

  Vec3 eulerAngles() const;
  // Flipping the axis part is the inverse for a unit quaternion; another length would also need a
  // divide by its square.
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
  // Compares components, so q and -q differ here although they turn alike; angle() gives about 0
  // for them.
  constexpr bool operator==(const Quat&) const = default;

  // Composes two turns with q acting first, so parent * child is the usual order for a hierarchy.
  constexpr Quat operator*(Quat q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Turns v without building a matrix, for a unit quaternion. With 90 degrees about up and v =
  // forward, t is (1.414, 0, 0), t * w adds (1, 0, 0) and the last cross adds (0, 0, -1), leaving
  // right.
  constexpr Vec3 operator*(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
  }
};

/// Angle in degrees between two rotations.
float angle(Quat a, Quat b);
/// Turns `from` towards `to` by at most `maxDegrees`.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);

/// Column-major 4×4 matrix, as OpenGL takes it.
struct Mat4 {
  // Entry (row, column) is at m[column * 4 + row], so the translation sits in 12 to 14. Starting
  // from identity lets the builders set just the entries that differ.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 trs(Vec3 t, Quat r, Vec3 s);
  static Mat4 perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  static Mat4 orthographic(float left, float right, float bottom, float top, float nearPlane,
                           float farPlane);

  Mat4 operator*(const Mat4& o) const;
  Vec3 transformPoint(Vec3 p) const;
  Vec4 operator*(Vec4 v) const;
  Mat4 inverse() const;
  Vec3 translation() const { return {m[12], m[13], m[14]}; }
};

}  // namespace cb
