/*
 * Plays a slow-motion show when the vehicle enters a stunt ramp, and separately freezes and
 * releases its body. The trigger schedules comMoveStunt, which starts the spin, the camera
 * pull-back and the slow motion; DistanceHandler then turns the camera back and stuntbreak
 * restores normal speed. These steps just set flags, and update does the moving. The freeze in
 * fixedUpdate follows isstunt, which no method here changes.
 */
#include "game/level/rigidbody_pause.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "engine/render/components/camera.hpp"
#include "game/level/gameplay_script.hpp"
#include "game/state/scene_objects.hpp"
#include "platform/vehicle/vehicle_camera.hpp"

namespace game {

namespace {
constexpr std::string_view kRampTag = "stunt";
constexpr float kShowAfter = 0.4f, kPullBackFor = 0.9f, kShowFor = 1.5f;
constexpr float kSlowMotion = 0.2f;
constexpr float kSpinDegreesPerSecond = 200;
constexpr float kPullMetresPerSecond = 10;

void followVelocity(cb::World& world, bool on) {
  if (cb::VehicleCamera* camera = world.scene().findObjectOfType<cb::VehicleCamera>())
    camera->followVelocity = on;
}

void showResetButton(cb::World& world, bool shown) {
  if (GameplayScript* level = world.scene().findObjectOfType<GameplayScript>())
    setShown(level->resetbutton, shown);
}

}  // namespace

void RigidbodyPause::onEnable() { m_rigidbody = object().getComponent<cb::Rigidbody>(); }

void RigidbodyPause::fixedUpdate() {
  cb::Rigidbody* body = m_rigidbody.get();
  if (!body) return;
  // m_pausedState lets each half run once per change of isstunt. The velocities are read before
  // the body turns kinematic, while they still describe its motion.
  if (isstunt && !m_pausedState) {
    m_velocity = body->velocity();
    m_angularVelocity = body->angularVelocity();
    m_pausedState = true;
    body->isKinematic = true;
  } else if (!isstunt && m_pausedState) {
    // Must come before the two pushes, since forces do not move a kinematic body. VelocityChange
    // ignores mass, so the saved speeds return as they were.
    body->isKinematic = false;
    body->addForce(m_velocity, cb::ForceMode::VelocityChange);
    body->addTorque(m_angularVelocity, cb::ForceMode::VelocityChange);
    m_pausedState = false;
  }
}

void RigidbodyPause::onTriggerEnter(cb::Collider& other) {
  if (!other.compareTag(kRampTag)) return;
  // The ramp fires once.
  if (auto* box = other.object().getComponent<cb::BoxCollider>()) box->setEnabled(false);
  // Stays hidden until stuntbreak shows it again.
  showResetButton(world(), false);
  invoke("comMoveStunt", kShowAfter);
}

void RigidbodyPause::comMoveStunt() {
  followVelocity(world(), false);
  iscommove = true;
  timescalehalf();
}

void RigidbodyPause::timescalehalf() {
  isdistance = true;
  invoke("DistanceHandler", kPullBackFor);
  istimescale = true;
  invoke("stuntbreak", kShowFor);
}

void RigidbodyPause::DistanceHandler() {
  isdistance = false;
  isdistancefar = true;
}

void RigidbodyPause::stuntbreak() {
  world().time().setTimeScale(1);
  // Without this, update would see a scale of 1 and slow the game again.
  istimescale = false;
  followVelocity(world(), true);
  showResetButton(world(), true);
}

void RigidbodyPause::update() {
  const float dt = world().time().deltaTime();
  if (iscommove)
    if (cb::Object* spun = car1com.get()) {
      cb::Vec3 angles = spun->transform().eulerAngles();
      angles.y += kSpinDegreesPerSecond * dt;
      spun->transform().setEulerAngles(angles);
    }
  // Replaces a scale of exactly 1, so a pause at 0 is left alone and slow motion comes back after
  // resuming.
  if (istimescale && world().time().timeScale() == 1) world().time().setTimeScale(kSlowMotion);
  cb::Camera* main = cb::Camera::findMain(world());
  cb::VehicleCamera* camera = main ? main->object().getComponent<cb::VehicleCamera>() : nullptr;
  if (!camera) return;
  // A reference, so the changes below act on the camera directly.
  float& distance = camera->distance;
  if (isdistance) {
    if (distance < enddistance) distance += kPullMetresPerSecond * dt;
    // Cuts off the overshoot of the last step; at 10 per second, 0.9 seconds add about 9 at most.
    if (distance > enddistance) distance = enddistance;
  }
  if (isdistancefar) distance -= kPullMetresPerSecond * dt;
  // isdistancefar stays set after the show, so this floor is where the returning camera comes to
  // rest.
  if (distance < startingdistance) distance = startingdistance;
}

CB_REGISTER(RigidbodyPause) {
  CB_FIELD(c, pause);
  CB_FIELD(c, m_rigidbody);
  CB_FIELD(c, isstunt);
  CB_FIELD(c, car1com);
  CB_FIELD(c, istimescale);
  CB_FIELD(c, iscommove);
  CB_FIELD(c, isdistance);
  CB_FIELD(c, isdistancefar);
  CB_FIELD(c, startingdistance);
  CB_FIELD(c, enddistance);
  CB_FIELD(c, m_pausedState);
  CB_FIELD(c, m_velocity);
  CB_FIELD(c, m_angularVelocity);
  CB_OP(c, comMoveStunt);
  CB_OP(c, timescalehalf);
  CB_OP(c, DistanceHandler);
  CB_OP(c, stuntbreak);
}

}  // namespace game
