/*
 * Builds quaternions from angles, axes and directions, blends and measures them, and builds,
 * multiplies and inverts column-major 4x4 matrices. Angles come in and go out in degrees and are
 * turned to radians here. eulerAngles, angle and trs take unit quaternions for granted, while
 * slerp and lookRotation normalise their result. Where a length or determinant is too near 0 to
 * divide by, several paths give identity instead.
 */
#include "engine/core/math.hpp"

namespace cb {

// A quaternion carries half its turn: 90 degrees about up gives sin and cos of 45, so (0, 0.707,
// 0, 0.707).
Quat Quat::angleAxis(float degrees, Vec3 axis) {
  // Most axes are unit already; normalising one would give back the same bits.
  const Vec3 n = axis.lengthSquared() == 1 ? axis : axis.normalized();
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// The rightmost factor acts first, so the turns go Z, X, Y. eulerAngles() undoes exactly this
// order, so the two must change together.
Quat Quat::euler(Vec3 d) {
  return angleAxis(d.y, Vec3::up()) * angleAxis(d.x, Vec3::right()) *
         angleAxis(d.z, Vec3::forward());
}

Quat Quat::normalized() const {
  const float len = std::sqrt(x * x + y * y + z * z + w * w);
  if (len < 1e-12f) return identity();
  return {x / len, y / len, z / len, w / len};
}

Vec3 Quat::eulerAngles() const {
  // Inverse of euler(): rotation matrix R = Ry * Rx * Rz.
  const float m12 = 2 * (y * z - w * x);  // row 1, column 2 of R equals -sin(pitch)
  // Rounding can carry the sine slightly past 1, where asin gives NaN.
  const float sinPitch = std::clamp(-m12, -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw, roll;
  // Beyond about 89.2 degrees of pitch both atan2 arguments shrink towards 0, and yaw and roll can
  // no longer be told apart.
  if (std::abs(sinPitch) < 0.9999f) {
    yaw = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
    roll = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
  } else {
    // Gimbal lock: fold roll into yaw.
    yaw = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
    // Yaw now holds the combined turn: at pitch 90, yaw 50 and roll 20 come back as yaw 30.
    roll = 0;
  }
  auto wrap = [](float radians) {
    float deg = radians * kRadToDeg;
    if (deg < 0) deg += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself, so this second test keeps results
    // below 360; -30 gives 330.
    return deg >= 360.0f ? deg - 360.0f : deg;
  };
  return {wrap(pitch), wrap(yaw), wrap(roll)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = forward.normalized();
  if (f.lengthSquared() < 1e-12f) return identity();
  Vec3 r = cross(up, f);
  // An up along forward leaves no sideways direction, so +Z stands in for it; if forward lies
  // along Z as well, the next line takes +X.
  if (r.lengthSquared() < 1e-12f) r = cross(Vec3{0, 0, 1}, f);
  if (r.lengthSquared() < 1e-12f) r = Vec3::right();
  r = r.normalized();
  const Vec3 u = cross(f, r);
  // Rotation matrix with columns r, u, f.
  const float trace = r.x + u.y + f.z;
  Quat q;
  // Each branch finds one component as s / 4 and divides by s for the others, so it picks one that
  // is not near 0. A half turn about Y has trace -1 and u.y = 1: the third branch gets s = 4 and y
  // = 1.
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return q.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
  t = clamp01(t);
  float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping b makes the blend take the shorter way round.
  if (cosom < 0) {
    cosom = -cosom;
    b = {-b.x, -b.y, -b.z, -b.w};
  }
  float k0 = 1 - t, k1 = t;
  // Near 1 the sine to divide by is almost 0, so linear weights stay and the final normalising
  // corrects the length. At omega = 60 degrees and t = 0.5 both weights are 0.577.
  if (cosom < 0.9995f) {
    const float omega = std::acos(cosom);
    const float sinom = std::sin(omega);
    k0 = std::sin((1 - t) * omega) / sinom;
    k1 = std::sin(t * omega) / sinom;
  }
  return Quat{k0 * a.x + k1 * b.x, k0 * a.y + k1 * b.y, k0 * a.z + k1 * b.z, k0 * a.w + k1 * b.w}
      .normalized();
}

float angle(Quat a, Quat b) {
  const float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  // The limit keeps a rounded dot product above 1 from giving NaN. Identity against a 90 degree
  // turn has d = 0.707, so 45 doubled.
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
  const float a = angle(from, to);
  // Giving back the target itself makes the turn land exactly, and a near-zero angle is not
  // divided by. For 90 degrees with a limit of 30, slerp gets t = 1/3.
  if (a <= maxDegrees || a < 1e-4f) return to;
  return Quat::slerp(from, to, maxDegrees / a);
}

// Writes out translation * rotation * scale: the first three columns are the rotated axes times
// their scale, the fourth is the translation. q must be unit.
Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Mat4 r;
  r.m[0] = (1 - 2 * (yy + zz)) * s.x;
  r.m[1] = 2 * (xy + wz) * s.x;
  r.m[2] = 2 * (xz - wy) * s.x;
  r.m[3] = 0;
  r.m[4] = 2 * (xy - wz) * s.y;
  r.m[5] = (1 - 2 * (xx + zz)) * s.y;
  r.m[6] = 2 * (yz + wx) * s.y;
  r.m[7] = 0;
  r.m[8] = 2 * (xz + wy) * s.z;
  r.m[9] = 2 * (yz - wx) * s.z;
  r.m[10] = (1 - 2 * (xx + yy)) * s.z;
  r.m[11] = 0;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  r.m[15] = 1;
  return r;
}

// The view looks down -Z. After the divide by w, which the -1 below makes equal to -z, z = -n
// lands on -1 and z = -f on +1.
Mat4 Mat4::perspective(float fovYDegrees, float aspect, float n, float f) {
  const float k = 1.0f / std::tan(fovYDegrees * kDegToRad * 0.5f);
  Mat4 r;
  r.m[0] = k / aspect;
  r.m[5] = k;
  r.m[10] = (f + n) / (n - f);
  r.m[11] = -1;
  r.m[14] = 2 * f * n / (n - f);
  // A new Mat4 is identity, so this 1 must be cleared or w would be off by one.
  r.m[15] = 0;
  return r;
}

// Sends the box to -1..1 on each axis: with l = 0 and r = 800, x = 800 gives 2 - 1 = 1. The bottom
// row stays that of identity, so w is unchanged.
Mat4 Mat4::orthographic(float l, float r, float b, float t, float n, float f) {
  Mat4 o;
  o.m[0] = 2 / (r - l);
  o.m[5] = 2 / (t - b);
  o.m[10] = -2 / (f - n);
  o.m[12] = -(r + l) / (r - l);
  o.m[13] = -(t + b) / (t - b);
  o.m[14] = -(f + n) / (f - n);
  return o;
}

// The product applies o first, then this matrix. Summing into a separate matrix lets a = a * b
// work.
Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = sum;
    }
  return r;
}

// Takes w as 1 and skips the bottom row, which suits matrices from trs; a perspective matrix needs
// the Vec4 product and a divide by w.
Vec3 Mat4::transformPoint(Vec3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
          m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec4 Mat4::operator*(Vec4 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
          m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
          m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// Fills inv with the transposed cofactors, then divides them by the determinant; this works for
// projections as well as poses.
Mat4 Mat4::inverse() const {
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // r is still identity, the answer for a matrix that cannot be inverted. The limit is absolute: a
  // uniform scale of 1e-7 has determinant 1e-21 and counts as singular.
  if (std::abs(det) < 1e-20f) return r;
  det = 1.0f / det;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * det;
  return r;
}

}  // namespace cb
