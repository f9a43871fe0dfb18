/*
 * Keeps a local pose and derives the world pose from it on demand. Setters change only local
 * values and mark this transform and its descendants dirty; the next read of a world value
 * recomputes it through the parents. World setters first convert their value into the parent's
 * space.
 */
#include "engine/core/transform.hpp"

#include "engine/core/object.hpp"

namespace cb {

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  markDirty();
}

void Transform::setLocalRotation(Quat q) {
  localRotation_ = q.normalized();
  markDirty();
}

void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  markDirty();
}

void Transform::markDirty() {
  // Counted before the early return, so a second move with no read in between still shows.
  ++version_;
  // A clean transform never has a dirty ancestor, so a dirty one has dirty descendants.
  if (dirty_) return;
  dirty_ = true;
  for (Object* child : owner_->children()) child->transform().markDirty();
}

void Transform::recompute() const {
  const Object* parent = owner_->parent();
  if (!parent) {
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  } else {
    // Reading the parent's pose refreshes dirty ancestors first, which keeps the rule markDirty
    // relies on. With an unrotated parent at x 1 with scale 2, local x 3 gives world x 7.
    const Transform& p = parent->transform();
    world_.position = p.transformPoint(localPosition_);
    world_.rotation = (p.rotation() * localRotation_).normalized();
    world_.scale = scale(p.lossyScale(), localScale_);
  }
  world_.matrix = Mat4::trs(world_.position, world_.rotation, world_.scale);
  dirty_ = false;
}

Vec3 Transform::parentInverse(Vec3 worldPoint) const {
  const Object* parent = owner_->parent();
  if (!parent) return worldPoint;
  return parent->transform().inverseTransformPoint(worldPoint);
}

Vec3 Transform::inverseTransformPoint(Vec3 p) const {
  const World& w = cache();
  const Vec3 local = w.rotation.inverse() * (p - w.position);
  // An axis scaled to zero has no inverse and gives 0 instead of infinity or NaN.
  auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : 0.0f; };
  return {safeDiv(local.x, w.scale.x), safeDiv(local.y, w.scale.y), safeDiv(local.z, w.scale.z)};
}

void Transform::setPosition(Vec3 p) { setLocalPosition(parentInverse(p)); }

void Transform::setRotation(Quat q) {
  const Object* parent = owner_->parent();
  // World rotation is parent times local, so the parent's inverse goes on the left.
  setLocalRotation(parent ? parent->transform().rotation().inverse() * q : q);
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
  setPosition(p);
  setRotation(q);
}

void Transform::translate(Vec3 delta, Space space) {
  // In Self space the delta is rotated but not scaled.
  setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::turn(Quat by, Space space) {
  if (space == Space::Self)
    setLocalRotation(localRotation_ * by);
  else
    setRotation(by * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  const Vec3 dir = target - position();
  // A target closer than about 1e-6 gives no usable direction, so the rotation stays.
  if (dir.lengthSquared() > 1e-12f) setRotation(Quat::lookRotation(dir, worldUp));
}

}  // namespace cb
