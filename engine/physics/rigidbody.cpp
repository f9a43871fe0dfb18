/*
 * Forwards enabling and disabling to the physics world, and serves velocities from the Bullet body
 * once it is built or from copies in the state until then. Plain forces and torques are summed in
 * the state, while impulses and velocity changes go through the setters, which zero frozen axes
 * and wake the body. Setters and pushes do nothing on a kinematic body.
 */
#include "engine/physics/rigidbody.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/physics_world_impl.hpp"

namespace cb {

Rigidbody::Rigidbody() : state_(std::make_unique<State>()) {}

Rigidbody::~Rigidbody() {
  // Runs before the members are destroyed, so state_ is still whole while the world lets go of
  // this body.
  if (state_->world && (state_->built || state_->pending)) state_->world->bodyDisabled(*this);
}

void Rigidbody::onEnable() { PhysicsWorldImpl::of(world()).bodyEnabled(*this); }

void Rigidbody::onDisable() {
  if (state_->world) state_->world->bodyDisabled(*this);
}

void Rigidbody::onDestroy() { onDisable(); }

btRigidBody* Rigidbody::nativeBody() {
  // Pending bodies are built on demand here, so a caller need not wait for the next step.
  if (state_->pending && state_->world) state_->world->buildPending();
  return state_->built ? state_->body.get() : nullptr;
}

Vec3 Rigidbody::velocity() const {
  return state_->built ? fromBt(state_->body->getLinearVelocity()) : state_->velocity;
}

Vec3 Rigidbody::angularVelocity() const {
  return state_->built ? fromBt(state_->body->getAngularVelocity()) : state_->angularVelocity;
}

namespace {
// Frozen axes take no velocity.
Vec3 freeAxes(Vec3 v, int constraints, int x, int y, int z) {
  // With only the Y bit set, {3, 4, 5} becomes {3, 0, 5}.
  return {constraints & x ? 0 : v.x, constraints & y ? 0 : v.y, constraints & z ? 0 : v.z};
}
}  // namespace

void Rigidbody::setVelocity(Vec3 v) {
  if (isKinematic) return;
  v = freeAxes(v, constraints, kFreezePositionX, kFreezePositionY, kFreezePositionZ);
  // Kept even without a body, so velocity() can return it before the build.
  state_->velocity = v;
  if (!state_->built) return;
  state_->body->setLinearVelocity(toBt(v));
  state_->body->activate(true);
}

void Rigidbody::setAngularVelocity(Vec3 w) {
  if (isKinematic) return;
  w = freeAxes(w, constraints, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ);
  state_->angularVelocity = w;
  if (!state_->built) return;
  state_->body->setAngularVelocity(toBt(w));
  state_->body->activate(true);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  if (isKinematic) return;
  const float m = State::simulatedMass(mass);
  switch (mode) {
    case ForceMode::Force: state_->force += force; break;
    // Stored as a force: 3 m/s² on a simulated mass of 2 adds 6. An impulse is divided instead, so
    // 10 adds 5 m/s.
    case ForceMode::Acceleration: state_->force += force * m; break;
    case ForceMode::Impulse: setVelocity(velocity() + force / m); break;
    case ForceMode::VelocityChange: setVelocity(velocity() + force); break;
  }
}

void Rigidbody::addRelativeForce(Vec3 force, ForceMode mode) {
  addForce(transform().transformDirection(force), mode);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force: state_->torque += torque; return;
    case ForceMode::VelocityChange: setAngularVelocity(angularVelocity() + torque); return;
    default: break;
  }
  // Acceleration and impulse need the inertia, which only the built body has.
  btRigidBody* b = nativeBody();
  // With no active body there is no inertia to use, and the push is dropped.
  if (!b) return;
  const btMatrix3x3& inverseInertia = b->getInvInertiaTensorWorld();
  // Torque is inertia times angular acceleration, so the inverse tensor is inverted back; an
  // impulse uses it as it is.
  if (mode == ForceMode::Acceleration)
    state_->torque += fromBt(inverseInertia.inverse() * toBt(torque));
  else
    setAngularVelocity(angularVelocity() + fromBt(inverseInertia * toBt(torque)));
}

bool Rigidbody::isSleeping() const { return state_->built && !state_->body->isActive(); }

void Rigidbody::wakeUp() {
  if (state_->built && !isKinematic) state_->body->activate(true);
}

CB_REGISTER(Rigidbody) {
  CB_FIELD(c, mass);
  CB_FIELD(c, drag);
  CB_FIELD(c, angularDrag);
  CB_FIELD(c, useGravity);
  CB_FIELD(c, isKinematic);
  CB_FIELD(c, constraints);
  CB_FIELD(c, centerOfMass);
}

}  // namespace cb
