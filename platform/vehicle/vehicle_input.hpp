#pragma once

#include <functional>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/input.hpp"

namespace cb {

class VehicleController;

/// Turns the driving controls into the vehicle's inputs once per physics step. On-screen
/// controls set the pedal and steering values (SetRaceInput, SetSteerInput); on a desktop
/// the keyboard axes add to them. With continuousForwardAndReverse the one pedal value
/// drives, brakes and reverses: pressing against the direction of travel brakes until the
/// vehicle has stopped, then drives the other way.
class VehicleInput : public Behaviour {
 public:
  /// The driven vehicle; taken from this object when empty.
  Ref<VehicleController> target;
  bool continuousForwardAndReverse = true;
  std::string steerAxis = "Horizontal";
  std::string throttleAxis = "Vertical";
  std::string handbrakeAxis = "Jump";
  /// Asks for a reset when it goes down.
  Key resetKey = Key::Enter;
  /// Without continuousForwardAndReverse, held to drive backwards with the reverse pedal.
  Key reverseKey = Key::Control;
  /// The pedal: 1 forward, −1 reverse, 0 released.
  float MyRaceInput = 0;
  /// −1 full left … 1 full right.
  float MySteerInput = 0;
  /// 0 … 1.
  float myhandbrakeinput = 0;

  /// Set by the scene that runs a stunt run: while it answers true the run is over and the
  /// vehicle steers full left with the handbrake on, whatever the controls say.
  std::function<bool()> runOver;

  void SetRaceInput(float race) { MyRaceInput = race; }
  void SetSteerInput(float steer) { MySteerInput = steer; }
  /// A reset of the vehicle at the next physics step.
  void ResetCar() { resetAsked_ = true; }

  void onEnable() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  bool resetAsked_ = false;
};

}  // namespace cb
