#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/physics_types.hpp"

class btCollisionShape;
class btCollisionObject;

namespace cb {

class Rigidbody;

/// A shape that collides or, as a trigger, reports what overlaps it. It belongs to the nearest
/// Rigidbody on its object or above it and moves with it; without one it is static.
///
/// Shape fields (center, size, ...) and layer settings are read when the collider enters the
/// simulation, at the first physics step after it is enabled. Its enabled switch is the
/// behaviour's: a disabled collider, or one on a hidden object, takes no part. Contacts that were
/// under way when it left end with an exit to the side that is still active, and nothing to the
/// side that left; when it comes back every contact it then has is a fresh enter.
///
/// A contact needs a Rigidbody (dynamic or kinematic) on at least one side, and collisions a
/// dynamic one: a moved static collider meets nothing, so things moved by game code that
/// must trigger carry a kinematic Rigidbody.
class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  /// Offset of the shape in the object's own space.
  Vec3 center;
  /// Reports overlaps (onTriggerEnter/Stay/Exit) instead of colliding.
  bool isTrigger = false;
  /// Physics layer 0..31; -1 takes the object's layer.
  int layer = -1;
  /// Layers this collider meets (bit i for layer i); both sides must accept each other.
  int collidesWith = -1;

  int effectiveLayer() const;
  std::uint32_t mask() const { return static_cast<std::uint32_t>(collidesWith); }
  /// The body this collider moves with, or null when it is static.
  Rigidbody* attachedRigidbody() const;
  const std::string& tag() const { return object().tag(); }
  bool compareTag(std::string_view t) const { return object().compareTag(t); }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  /// The shape in the object's space, scaled by `scale` (the object's world scale); null when
  /// the fields describe no usable shape (the collider then stays out, with an error line).
  virtual std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const = 0;
  /// Static-only shapes (triangle meshes) never join a body.
  virtual bool staticOnly() const { return false; }

 private:
  friend class PhysicsWorldImpl;
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace cb
