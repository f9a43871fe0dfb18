/*
 * Gathers a camera's matrices and axes for one frame, and tests spheres and capsules against the
 * six planes of a frustum. The planes are taken from a view-projection matrix, so they lie in the
 * space that matrix maps from, and the shapes tested must be given in that space.
 */
#include "engine/render/gl/frame_view.hpp"

#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/render/components/camera.hpp"

namespace cb::gl {

FrameView FrameView::of(const Camera& camera, float aspect) {
  FrameView v;
  const Transform& t = camera.transform();
  v.view = camera.viewMatrix();
  v.projection = camera.projectionMatrix(aspect);
  v.viewProjection = v.projection * v.view;
  v.eye = t.position();
  v.forward = t.forward();
  v.right = t.right();
  v.up = t.up();
  // In a perspective matrix m[5] is 1 / tan(half the vertical angle): 60 degrees gives about
  // 1.732, and so 0.577 here.
  v.tanHalfFov = 1.0f / v.projection.m[5];
  v.aspect = aspect;
  v.nearClip = camera.nearClip;
  return v;
}

Frustum Frustum::of(const Mat4& m) {
  // Rows of the matrix combined (Gribb and Hartmann).
  auto row = [&](int r) { return Vec4{m.m[r], m.m[4 + r], m.m[8 + r], m.m[12 + r]}; };
  const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto add = [](Vec4 a, Vec4 b, float s) {
    return Vec4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
  };
  Frustum f;
  // A point is inside when -w <= x <= w, and likewise for y and z; row 3 plus or minus another row
  // gives each side as a plane.
  f.planes = {add(r3, r0, 1),  add(r3, r0, -1), add(r3, r1, 1),
              add(r3, r1, -1), add(r3, r2, 1),  add(r3, r2, -1)};
  for (Vec4& p : f.planes) {
    const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    // Unit normals make the plane equation a true distance, which the tests compare with a radius.
    if (len > 0) p = {p.x / len, p.y / len, p.z / len, p.w / len};
  }
  return f;
}

// May say yes to a sphere just outside a corner, but never no to one that is partly inside.
bool Frustum::seesSphere(Vec3 c, float radius) const {
  for (const Vec4& p : planes)
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
  return true;
}

bool Frustum::seesCapsule(Vec3 a, Vec3 b, float radius) const {
  auto side = [](const Vec4& p, Vec3 c) { return p.x * c.x + p.y * c.y + p.z * c.z + p.w; };
  // Distance to a plane changes evenly along the segment, so if both ends are beyond the same
  // plane, all of it is. Ends beyond different planes prove nothing, as the middle may cross the
  // view.
  for (const Vec4& p : planes)
    if (side(p, a) < -radius && side(p, b) < -radius) return false;
  return true;
}

}  // namespace cb::gl
