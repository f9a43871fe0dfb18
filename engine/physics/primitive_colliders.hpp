#pragma once

#include "engine/physics/collider.hpp"

namespace cb {

/// An axis-aligned box in the object's space.
class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
};

/// A capsule whose `height` includes both caps, along the object's x (0), y (1) or z (2) axis.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
};

}  // namespace cb
