/*
 * Turns the dimensions of box, sphere and capsule colliders, multiplied by the given scale, into
 * Bullet shapes, and registers the fields they come from. A lower bound on half extents and radii
 * keeps a zero-sized collider from giving a flat or empty shape.
 */
#include "engine/physics/primitive_colliders.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/physics/collider_fields.hpp"
#include "engine/physics/physics_world_impl.hpp"

namespace cb {

namespace {
constexpr float kMinExtent = 0.005f;
constexpr float kMargin = 0.04f;
}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vec3 scale) const {
  const Vec3 half = cb::scale(size, scale) * 0.5f;
  const btVector3 h(std::max(std::abs(half.x), kMinExtent), std::max(std::abs(half.y), kMinExtent),
                    std::max(std::abs(half.z), kMinExtent));
  // From a smallest half extent of 0.2 upwards the full 0.04 margin is used; at the 0.005 minimum
  // it shrinks to 0.001.
  auto shape = std::make_unique<btBoxShape>(h);
  // Bullet keeps the margin inside the box; thin boxes need a thinner one.
  shape->setMargin(std::min(kMargin, 0.2f * h[h.minAxis()]));
  return shape;
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vec3 scale) const {
  // A sphere cannot stretch, so the largest scale wins: radius 0.5 under scale (1, 3, 2) gives
  // 1.5.
  const float r = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
  return std::make_unique<btSphereShape>(std::max(r, kMinExtent));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vec3 scale) const {
  // The field keeps its bad value, so the error is logged again whenever a shape is made.
  const int axis = direction >= 0 && direction <= 2 ? direction : 1;
  if (axis != direction)
    logError("'", object().path(), "': capsule direction ", direction, " is not 0..2; using 1");
  const float along = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
  const float across = axis == 0   ? std::max(scale.y, scale.z)
                       : axis == 1 ? std::max(scale.x, scale.z)
                                   : std::max(scale.x, scale.y);
  const float r = std::max(std::abs(radius) * across, kMinExtent);
  // height includes the round caps, Bullet's capsule height does not: at scale 1, radius 0.5 and
  // height 2 leave 1, while height 0.8 leaves 0, a plain ball.
  const float cylinder = std::max(std::abs(height) * along - 2 * r, 0.0f);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

CB_REGISTER(BoxCollider) {
  describeColliderFields(c);
  CB_FIELD(c, size);
}

CB_REGISTER(SphereCollider) {
  describeColliderFields(c);
  CB_FIELD(c, radius);
}

CB_REGISTER(CapsuleCollider) {
  describeColliderFields(c);
  CB_FIELD(c, radius);
  CB_FIELD(c, height);
  CB_FIELD(c, direction);
}

}  // namespace cb
