#pragma once

#include <array>

#include "engine/core/math.hpp"

namespace cb {
class Camera;
}

namespace cb::gl {

/// A camera's matrices for one frame, and its frustum for culling.
struct FrameView {
  Mat4 view;
  Mat4 projection;
  Mat4 viewProjection;
  Vec3 eye;
  Vec3 forward, right, up;
  float tanHalfFov = 0;
  float aspect = 1;
  float nearClip = 0.3f;

  static FrameView of(const Camera& camera, float aspect);
};

/// Planes (xyz normal, w offset) bounding what a view-projection matrix sees, normals inward.
struct Frustum {
  std::array<Vec4, 6> planes;

  static Frustum of(const Mat4& viewProjection);
  bool seesSphere(Vec3 centre, float radius) const;
  /// Whether any of the capsule round the segment from `a` to `b` may be in it.
  bool seesCapsule(Vec3 a, Vec3 b, float radius) const;
};

}  // namespace cb::gl
