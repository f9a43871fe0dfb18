#include "tools/bot/driver.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace bot {
namespace {

constexpr float kWheelTolerance = 0.5f;  // degrees
constexpr float kStandStill = 0.3f;      // m/s
constexpr float kSlack = 0.1f;           // m past the arrival distance that still counts
constexpr float kLookOut = 40;           // m ahead it watches for traffic
constexpr float kBlockedFor = 2.5f;      // s
constexpr float kBackFor = 1.5f;         // s

}  // namespace

Chassis chassisOf(const cb::VehicleController& vehicle) {
  const cb::VehicleTuning& t = vehicle.tuning();
  float front = 0, rear = 0;
  for (const cb::Vec3& w : t.wheelPositions) {
    front = std::max(front, w.z);
    rear = std::min(rear, w.z);
  }
  const float fraction = std::clamp(std::abs(vehicle.forwardSpeed()) / t.maxSpeed, 0.0f, 1.0f);
  return {std::max(front - rear, 1.0f),
          t.maxSteerAngle + (t.highSpeedSteerAngle - t.maxSteerAngle) * fraction};
}

float clearAhead(const cb::VehicleController& vehicle) {
  const cb::Transform& t = vehicle.object().transform();
  const cb::VehicleTuning& tuning = vehicle.tuning();
  const auto* self = vehicle.object().getComponent<cb::Rigidbody>();
  auto& physics = vehicle.object().world().service<cb::PhysicsWorld>();
  const float front = tuning.chassisCenter.z + tuning.chassisSize.z / 2 + 0.2f;
  const float side = tuning.chassisSize.x / 2 - 0.2f;
  float clear = 1e9f;
  for (const float x : {-side, 0.0f, side}) {
    const cb::Vec3 from = t.transformPoint({x, tuning.chassisCenter.y, front});
    cb::RaycastHit hit;
    // Only what moves: the fixed world is the route's business.
    if (physics.raycast(from, t.forward(), kLookOut, cb::kAllLayers, hit, self) && hit.rigidbody)
      clear = std::min(clear, hit.distance);
  }
  return clear;
}

float turnRadiusOf(const cb::VehicleController& vehicle) {
  // A little wider than the geometry: the tyres slip and the wheels take time to turn.
  return 1.05f * chassisOf(vehicle).wheelbase /
         std::tan(vehicle.tuning().maxSteerAngle * cb::kDegToRad);
}

void Driver::follow(std::vector<Ground> route, bool stop, Pursuit::Limits limits) {
  pursuit_ = Pursuit(limits);
  pursuit_.follow(std::move(route), stop);
  blocked_ = backing_ = 0;
  stuck_ = false;
}

void Driver::backUp(float seconds) {
  backing_ = seconds;
  backingWay_ = 0;
}

bool Driver::drive(const cb::VehicleController& vehicle, float dt) {
  const cb::Transform& body = vehicle.object().transform();
  const float speed = vehicle.forwardSpeed();
  if (backing_ > 0) {
    backing_ -= dt;
    controls_.pedal(-1);
    controls_.steer(backingWay_);
    // Backed off: the way on wants planning again from here.
    stuck_ = backing_ <= 0;
    return false;
  }
  const float clear = pursuit_.limits().yields ? clearAhead(vehicle) : 1e9f;
  const Steering s = pursuit_.step(chassisOf(vehicle), onGround(body.position()),
                                   unit(onGround(body.forward())), speed, clear);
  holdWheels(s.wheelAngle, vehicle.steerAngle());
  holdSpeed(s.speed, speed);
  if (s.remaining < pursuit_.limits().arrive + kSlack && std::abs(speed) < kStandStill) {
    controls_.release();
    return true;
  }
  // The pedal down and no way made: something is in front; back off, turned the other way.
  blocked_ = (s.speed > 1 && std::abs(speed) < kStandStill) ? blocked_ + dt : 0;
  if (blocked_ > kBlockedFor) {
    blocked_ = 0;
    backing_ = kBackFor;
    backingWay_ = s.wheelAngle > 0 ? -1 : 1;
  }
  return false;
}

void Driver::holdWheels(float wanted, float actual) {
  // Pressing turns the wheels towards the full lock that way; letting go brings them back to
  // straight, so the way to a smaller angle is to let go.
  if (wanted > kWheelTolerance)
    controls_.steer(actual < wanted ? 1 : 0);
  else if (wanted < -kWheelTolerance)
    controls_.steer(actual > wanted ? -1 : 0);
  else
    controls_.steer(0);
}

void Driver::holdSpeed(float wanted, float actual) {
  if (wanted <= 0) {
    // The reverse pedal brakes while rolling forwards but drives backwards once stopped, and
    // a stopped bus with no pedal is held by its brakes.
    controls_.pedal(actual > kStandStill ? -1 : 0);
    return;
  }
  if (actual < wanted - 0.3f)
    controls_.pedal(1);
  else if (actual > wanted + 1.0f)
    controls_.pedal(-1);
  else
    controls_.pedal(0);
}

}  // namespace bot
