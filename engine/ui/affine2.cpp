/*
 * Builds rotations and inverts affine maps; in y-up space a positive angle turns
 * counter-clockwise.
 */
#include "engine/ui/affine2.hpp"

#include <cmath>

namespace cb {

Affine2 Affine2::rotation(float degrees) {
  const float r = degrees * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  return {c, s, -s, c, 0, 0};
}

std::optional<Affine2> Affine2::inverse() const {
  const float det = a * d - b * c;
  if (std::abs(det) < 1e-12f) return std::nullopt;
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The translation is undone through the inverted matrix: scale 2 with tx = 10 inverts to scale
  // 0.5 with tx = -5, taking 12 back to 1.
  return Affine2{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace cb
