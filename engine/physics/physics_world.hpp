#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/math.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/physics/physics_types.hpp"

namespace cb {

class Rigidbody;
class World;

/// Something that takes part in every physics step around the simulation (vehicles).
class PhysicsStepListener {
 public:
  virtual ~PhysicsStepListener() = default;
  /// After poses are pushed into the simulation, before it steps.
  virtual void beforePhysicsStep(float dt) = 0;
  /// After the step, once poses are written back, before contacts are delivered.
  virtual void afterPhysicsStep(float /*dt*/) {}
};

/// The simulation of the active scene: made by world.service<PhysicsWorld>() (the physics
/// components make it on first use). Each fixed step, after the fixed-step callbacks, it
/// pushes moved transforms into the simulation, steps it once by Time::kFixedStep, writes the
/// dynamic bodies' poses back, then delivers contacts: onTriggerEnter/Stay/Exit to the
/// behaviours of both objects and onCollisionEnter once per new contact, also to the object
/// holding the Rigidbody when the collider sits on a child.
class PhysicsWorld : public Subsystem {
 public:
  /// Contact points this far apart or closer count as touching.
  static constexpr float kContactDistance = 0.01f;

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  int order() const override { return -100; }
  void fixedStep(World& world) override;
  void sceneUnloading(World& world) override;

  Vec3 gravity() const;
  void setGravity(Vec3 g);

  /// The nearest non-trigger collider on a layer in `mask` along the ray, within
  /// `maxDistance`; `ignore` skips one body (a vehicle looking past itself).
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask, RaycastHit& hit,
               const Rigidbody* ignore = nullptr);

  void addListener(PhysicsStepListener& listener);
  void removeListener(PhysicsStepListener& listener);

 private:
  friend class PhysicsWorldImpl;
  std::unique_ptr<class PhysicsWorldImpl> impl_;
};

}  // namespace cb
