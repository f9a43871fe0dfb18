/*
 * Walks a physics body by the stick values in the store. start() finds the body, animator and
 * camera once; each fixedUpdate() then reads the stick, turns it into a ground direction through
 * viewAxes(), sets the body's horizontal velocity, turns the object and passes the walk flag on.
 * Without a Rigidbody the step does nothing; without a camera the world's axes stand in.
 */
#include "platform/walker/walking_character.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/components/animator.hpp"
#include "platform/walker/joystick.hpp"

namespace cb {

namespace {

// Length of the walking direction, as a fraction of full stick, up to which the character counts
// as standing.
constexpr float kStill = 1e-3f;

float stick(const ProgressStore& store, std::string_view key) {
  const float v = store.getFloat(key);
  // std::clamp lets NaN through, and from here it would reach the body's velocity, so a value that
  // is not finite counts as a centred stick.
  return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}

// A unit direction's part along the ground, made unit again; zero when it points nearly
// straight up or down, where float noise would pick the way.
Vec3 flat(Vec3 v) {
  const Vec3 ground{v.x, 0, v.z};
  return ground.lengthSquared() > 1e-4f ? ground.normalized() : Vec3{};
}

}  // namespace

void WalkingCharacter::start() {
  Rigidbody* body = object().getComponent<Rigidbody>();
  if (!body) {
    logError("WalkingCharacter on '", object().path(), "': no Rigidbody, standing still");
  } else {
    // Upright whatever it bumps into; turning is this controller's job.
    body->constraints |= kFreezeRotation;
  }
  body_ = body;
  if (!animator) animator = object().getComponentInChildren<Animator>();
  if (!camera) camera = world().scene().find("Main Camera");
  if (!camera)
    logError("WalkingCharacter on '", object().path(),
             "': no camera and no object named 'Main Camera', walking along the world's axes");
}

void WalkingCharacter::viewAxes(Vec3& forward, Vec3& right) const {
  forward = Vec3::forward();
  right = Vec3::right();
  const Object* view = camera.get();
  if (!view) return;
  const Transform& t = view->transform();
  // A camera looking straight down has no forward on the ground; its up points there then.
  Vec3 f = flat(t.forward());
  // flat() returns length 1 or 0, so 0.5 merely tells the two apart.
  if (f.lengthSquared() < 0.5f) f = flat(t.up());
  if (f.lengthSquared() < 0.5f) return;
  forward = f;
  // Up cross forward, in this order, points right: forward +Z gives +X. Swapped, the stick would
  // steer mirrored.
  right = cross(Vec3::up(), f);
}

void WalkingCharacter::fixedUpdate() {
  Rigidbody* body = body_.get();
  if (!body) return;
  const ProgressStore& store = world().store();
  const float x = stick(store, Joystick::kStoreKeyX);
  const float y = stick(store, Joystick::kStoreKeyY);
  Vec3 forward, right;
  viewAxes(forward, right);
  Vec3 direction = right * x + forward * y;
  // A store value of (1, 1) has length 1.41 and would walk faster diagonally. Shorter pushes keep
  // their length: half stick at walkSpeed 2.5 gives 1.25 units per second.
  if (direction.lengthSquared() > 1) direction = direction.normalized();
  move_ = direction * std::max(walkSpeed, 0.0f);
  const Vec3 v = body->velocity();
  // The vertical speed is passed back unchanged, so that gravity and falls go on.
  body->setVelocity({move_.x, v.y, move_.z});
  // A centred stick gives no direction to face, so the character keeps its last heading.
  const bool moving = direction.lengthSquared() > kStill * kStill;
  if (moving) {
    const Quat facing = Quat::lookRotation(direction);
    const float dt = world().time().deltaTime();
    transform().setRotation(
        turnSpeed > 0 ? rotateTowards(transform().rotation(), facing, turnSpeed * dt) : facing);
  }
  setWalking(moving);
}

void WalkingCharacter::setWalking(bool walking) {
  // The animator hears of changes only. walking_ starts false, so a character that has not moved
  // yet sends nothing.
  if (walking == walking_) return;
  walking_ = walking;
  if (Animator* a = animator.get()) a->setBool(walkParameter, walking);
}

CB_REGISTER(WalkingCharacter) {
  CB_FIELD(c, walkSpeed);
  CB_FIELD(c, turnSpeed);
  CB_FIELD(c, camera);
  CB_FIELD(c, animator);
  CB_FIELD(c, walkParameter);
}

}  // namespace cb
