/*
 * Merges on-screen values and keyboard axes into one setInputs() call for each fixed step. The
 * reset key is read in update() and kept as a flag until fixedUpdate() acts on it, so a press
 * between two physics steps is not lost; without a vehicle the flag waits.
 */
#include "platform/vehicle/vehicle_input.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace cb {

namespace {
constexpr float kDeadZone = 0.1f;  // pedal values and speeds at or below count as none
}  // namespace

void VehicleInput::onEnable() {
  if (!target) target = object().getComponent<VehicleController>();
}

void VehicleInput::start() {
  MyRaceInput = 0;
  MySteerInput = 0;
  myhandbrakeinput = 0;
}

void VehicleInput::update() {
  if (world().input().keyDown(resetKey)) ResetCar();
}

void VehicleInput::fixedUpdate() {
  VehicleController* vehicle = target.get();
  if (!vehicle) return;
  const Input& in = world().input();
  const float axis = in.axis(throttleAxis);
  float steer = std::clamp(MySteerInput + in.axis(steerAxis), -1.0f, 1.0f);
  // Each direction is summed apart, so opposite controls do not cancel: pedal 1 with axis -1 gives
  // forward 1 and reverse 1.
  const float forward = clamp01(clamp01(MyRaceInput) + clamp01(axis));
  const float reverse = clamp01(clamp01(-MyRaceInput) + clamp01(-axis));
  float handbrake = clamp01(myhandbrakeinput + in.axis(handbrakeAxis));
  // The first test matters, as calling an empty std::function throws.
  if (runOver && runOver()) {
    steer = -1;
    handbrake = 1;
  }
  float throttle = 0, brake = 0;
  if (continuousForwardAndReverse) {
    const float v = vehicle->forwardSpeed();
    if (v > kDeadZone) {
      throttle = forward;
      // At rest or rolling back the reverse pedal becomes throttle instead, and it wins when both
      // are pressed.
      brake = reverse;
    } else if (reverse > kDeadZone) {
      throttle = -reverse;
    } else if (forward > kDeadZone) {
      // Still rolling backwards: stop first.
      if (v < -kDeadZone)
        brake = forward;
      else
        throttle = forward;
    }
  } else if (in.key(reverseKey)) {
    // While the key is held the forward pedal is ignored and nothing brakes.
    throttle = -reverse;
  } else {
    throttle = forward;
    brake = reverse;
  }
  // The handbrake is on or off for the vehicle, so the summed value must pass one half.
  vehicle->setInputs(steer, throttle, brake, handbrake > 0.5f);
  if (resetAsked_) {
    vehicle->reset();
    resetAsked_ = false;
  }
}

CB_REGISTER(VehicleInput) {
  CB_FIELD(c, target);
  CB_FIELD(c, continuousForwardAndReverse);
  CB_FIELD(c, steerAxis);
  CB_FIELD(c, throttleAxis);
  CB_FIELD(c, handbrakeAxis);
  CB_FIELD(c, MyRaceInput);
  CB_FIELD(c, MySteerInput);
  CB_FIELD(c, myhandbrakeinput);
  CB_OP(c, SetRaceInput);
  CB_OP(c, SetSteerInput);
  CB_OP(c, ResetCar);
}

}  // namespace cb
