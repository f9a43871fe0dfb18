#pragma once

#include <vector>

#include "tools/bot/driving_controls.hpp"
#include "tools/bot/pursuit.hpp"

namespace cb {
class VehicleController;
}

namespace bot {

/// Drives a vehicle along a route with the on-screen pedals and steering buttons only: the
/// pursuit says which wheel angle and speed it wants, and the driver presses and lets go of
/// the controls until the vehicle's own wheels and speed match.
class Driver {
 public:
  explicit Driver(DrivingControls& controls) : controls_(controls) {}

  void follow(std::vector<Ground> route, bool stop, Pursuit::Limits limits = {});
  const Pursuit& pursuit() const { return pursuit_; }

  /// One frame of `dt` game seconds. True once it stands still at the end of the route.
  bool drive(const cb::VehicleController& vehicle, float dt);
  /// Stood against something with the pedal down for a while, and backed off: the route
  /// wants planning again from where it is. Cleared by follow.
  bool stuck() const { return stuck_; }
  /// Backs straight off for `seconds`, then counts as stuck: to try a bay again.
  void backUp(float seconds);

 private:
  void holdWheels(float wanted, float actual);
  void holdSpeed(float wanted, float actual);

  DrivingControls& controls_;
  Pursuit pursuit_;
  float blocked_ = 0;  // game seconds with the pedal down and no way made
  float backing_ = 0;  // game seconds left of backing away from an obstacle
  int backingWay_ = 0;
  bool stuck_ = false;
};

/// How to drive a route into a bay: creeping to its very middle, where a bus must stand
/// within the painted lines.
inline constexpr Pursuit::Limits kIntoBay{
    .lookAhead = 8, .settle = 5, .arrive = 0.15f, .creep = 0.8f};

/// The chassis numbers a pursuit needs, taken from the vehicle's tuning at its speed.
Chassis chassisOf(const cb::VehicleController& vehicle);
/// Metres from the vehicle's front to the nearest moving thing straight ahead (a car, a bus,
/// a person), seen along its middle and both sides; very far when there is none.
float clearAhead(const cb::VehicleController& vehicle);
/// The tightest turn the vehicle makes at a crawl, in metres from the turn's centre.
float turnRadiusOf(const cb::VehicleController& vehicle);

}  // namespace bot
