/*
 * Builds static Bullet meshes from triangle lists. makeShape takes the collider's own vertices or
 * a list made by the box, ramp or road helper, bakes the scale into each point and hands the
 * finished btTriangleMesh to a Shape, which owns it from then on. The helpers append their faces
 * to one list through quad and box, wound counter-clockwise as seen from outside.
 */
#include "engine/physics/mesh_collider.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/collider_fields.hpp"
#include "engine/physics/physics_world_impl.hpp"

namespace cb {

class MeshCollider::Shape final : public btBvhTriangleMeshShape {
 public:
  // Bases are initialised before members, so the base takes the raw pointer while the parameter
  // still owns the mesh; moving the unique_ptr leaves that pointer valid.
  explicit Shape(std::unique_ptr<btTriangleMesh> mesh)
      : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

 private:
  std::unique_ptr<btTriangleMesh> mesh_;
};

namespace {

void quad(std::vector<Vec3>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  // Corners must run around the edge in order: the quad is split along a-c into a, b, c and a, c,
  // d.
  out.insert(out.end(), {a, b, c, a, c, d});
}

// An axis-aligned box from `lo` to `hi`, faces wound outwards.
void box(std::vector<Vec3>& out, Vec3 lo, Vec3 hi) {
  const Vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z},
                     {lo.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z},
                     {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
  quad(out, p[0], p[3], p[2], p[1]);  // back
  quad(out, p[4], p[5], p[6], p[7]);  // front
  quad(out, p[0], p[4], p[7], p[3]);  // left
  quad(out, p[1], p[2], p[6], p[5]);  // right
  quad(out, p[3], p[7], p[6], p[2]);  // top
  quad(out, p[0], p[1], p[5], p[4]);  // bottom
}

}  // namespace

std::vector<Vec3> MeshCollider::boxTriangles(Vec3 s) {
  std::vector<Vec3> out;
  box(out, s * -0.5f, s * 0.5f);
  return out;
}

std::vector<Vec3> MeshCollider::rampTriangles(Vec3 s) {
  const float x = s.x / 2, z = s.z / 2, h = s.y;
  std::vector<Vec3> out;
  quad(out, {-x, 0, -z}, {-x, h, z}, {x, h, z}, {x, 0, -z});  // the slope
  quad(out, {-x, 0, z}, {x, 0, z}, {x, h, z}, {-x, h, z});    // the high end
  quad(out, {-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z});  // the base
  out.insert(out.end(), {Vec3{-x, 0, -z}, Vec3{-x, 0, z}, Vec3{-x, h, z}});
  out.insert(out.end(), {Vec3{x, 0, -z}, Vec3{x, h, z}, Vec3{x, 0, z}});
  return out;
}

std::vector<Vec3> MeshCollider::roadTriangles(Vec3 s) {
  const float x = s.x / 2, z = s.z / 2;
  // A road 10 wide gets kerbs of 0.3, one 1 wide gets 0.25, so the two kerbs never take more than
  // half the width.
  const float kerb = std::min(kKerbWidth, s.x / 4);
  std::vector<Vec3> out;
  quad(out, {-x + kerb, 0, -z}, {-x + kerb, 0, z}, {x - kerb, 0, z}, {x - kerb, 0, -z});
  if (s.y > 0) {
    box(out, {-x, 0, -z}, {-x + kerb, s.y, z});
    box(out, {x - kerb, 0, -z}, {x, s.y, z});
  } else {
    // Without a height the kerb strips are laid flat, so the road still covers its full width.
    quad(out, {-x, 0, -z}, {-x, 0, z}, {-x + kerb, 0, z}, {-x + kerb, 0, -z});
    quad(out, {x - kerb, 0, -z}, {x - kerb, 0, z}, {x, 0, z}, {x, 0, -z});
  }
  return out;
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(Vec3 scale) const {
  std::vector<Vec3> helper;
  if (shape == "box")
    helper = boxTriangles(size);
  else if (shape == "ramp")
    helper = rampTriangles(size);
  else if (shape == "road")
    helper = roadTriangles(size);
  else if (!shape.empty())
    logError("'", object().path(), "': no mesh shape named '", shape, "' (box, ramp, road)");
  // An unknown shape name leaves helper empty, which ends in null below.
  const std::vector<Vec3>& v = shape.empty() ? vertices : helper;
  if (v.size() % 3)
    logError("'", object().path(), "': ", v.size(), " mesh vertices do not make whole triangles;",
             " the last ", v.size() % 3, " are left out");
  if (v.size() < 3) return nullptr;
  auto mesh = std::make_unique<btTriangleMesh>();
  auto at = [&](std::size_t i) { return toBt(cb::scale(v[i], scale)); };
  // Stops at the last whole triangle: 7 vertices give triangles at 0 and 3, and vertex 6 is
  // dropped.
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) mesh->addTriangle(at(i), at(i + 1), at(i + 2));
  return std::make_unique<Shape>(std::move(mesh));
}

CB_REGISTER(MeshCollider) {
  describeColliderFields(c);
  CB_FIELD(c, vertices);
  CB_FIELD(c, shape);
  CB_FIELD(c, size);
}

}  // namespace cb
