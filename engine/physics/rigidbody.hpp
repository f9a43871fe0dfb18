#pragma once

#include <memory>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/physics_types.hpp"

class btRigidBody;

namespace cb {

/// A simulated body made of the colliders on its object and its children (down to the next
/// Rigidbody). Dynamic bodies move their object after every physics step; kinematic ones
/// follow their object's transform, push dynamic bodies and are pushed by nothing. A body
/// whose transform game code moves is teleported there before the next step.
///
/// Settings (mass, isKinematic, useGravity, drag, angularDrag, constraints, centerOfMass)
/// may be changed at any time and apply at the next physics step. Switching to kinematic
/// keeps the pose and stops the body; switching back hands it to the simulation at rest.
class Rigidbody : public Behaviour {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  /// RigidbodyConstraints bits.
  int constraints = kFreezeNone;
  /// Centre of mass in the object's space.
  Vec3 centerOfMass;

  /// World velocity (m/s) and angular velocity (rad/s). Kinematic bodies report the motion
  /// their transform was given over the last step; setting them is ignored.
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);

  /// Pushes in world axes; Force and Acceleration act over the next physics step. Ignored on
  /// kinematic bodies.
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  /// Pushes in the object's own axes.
  void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  /// A body at rest for a while sleeps (costs nothing, does not move) until something
  /// touches it, a push is added, or it is woken.
  bool isSleeping() const;
  void wakeUp();

  /// The Bullet body, built now if it is not yet; null while the behaviour is not active.
  /// For engine extensions (vehicles) only.
  btRigidBody* nativeBody();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorldImpl;
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace cb
