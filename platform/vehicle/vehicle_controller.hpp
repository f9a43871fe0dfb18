#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/physics_world.hpp"
#include "platform/vehicle/vehicle_tuning.hpp"

namespace cb {

class Object;
class Rigidbody;
class RaycastVehicle;

/// A wheeled vehicle on Bullet's raycast vehicle: the Rigidbody and colliders on its object
/// are the chassis; each wheel is a suspension ray with a spring, a damper and tyre grip.
/// The engine pushes along a torque curve up to the top speed (forward) or the reverse
/// limit; brakes, a handbrake on the rear wheels and anti-roll bars. Steering narrows with
/// speed. It writes its signed forward speed to the store under `speedKey` every physics
/// step while enabled.
///
/// Its numbers are its VehicleTuning. When it awakes, every tuning field the scene left unset
/// takes the value of the tuning named by `preset` (or the default), so a scene writes
/// "preset": "CityBus" and overrides only what differs; unset wheel positions are the places
/// of the named wheel objects (a model's wheels) when there are such. It then gives its
/// Rigidbody the tuning's mass and centre of mass, and an object without a collider of its
/// own the chassis box.
///
/// A disabled controller is a parked vehicle: it still stands on its wheels, holds its brakes
/// and takes no input. Below `holdSpeed` with no throttle the brakes hold it still, and a
/// vehicle at rest sleeps, so it neither creeps nor shakes. The wheel, suspension and tyre
/// fields are read when the vehicle is built, at its first physics step; engine, brake and
/// steering fields apply at every step.
class VehicleController : public Behaviour, public PhysicsStepListener, public VehicleTuning {
 public:
  VehicleController();
  ~VehicleController() override;

  VehicleTuning& tuning() { return *this; }
  const VehicleTuning& tuning() const { return *this; }

  /// Names of the child objects drawn as the wheels, in the order of wheelPositions; their
  /// local poses follow the wheels (suspension, steering and spin) after every physics step.
  /// Unset, the children whose names start with "Wheel" are the wheels, in their order.
  std::vector<std::string> wheelNames;
  /// The tuning that fields the scene left unset take ("CityBus", "StuntCar"); empty is the
  /// default tuning.
  std::string preset;
  /// Store key of the forward speed; empty writes nothing.
  std::string speedKey = "BusSpeed";
  /// Layers the wheels stand on.
  int groundMask = -1;

  /// Steering −1 (full left) … 1 (full right), throttle −1 (reverse) … 1, brake 0 … 1.
  void setInputs(float steering, float throttle, float brake, bool handbrake);
  float steeringInput() const { return steering_; }
  float throttleInput() const { return throttle_; }
  float brakeInput() const { return brake_; }
  bool handbrakeInput() const { return handbrake_; }

  /// Velocity along its own forward axis; negative when reversing.
  float forwardSpeed() const;
  /// The front wheels' current angle, in degrees; positive turns right.
  float steerAngle() const { return steerAngle_; }
  int wheelsOnGround() const;

  /// Puts the vehicle upright on its wheels where it stands, keeping its heading, lifted by
  /// resetLift, at rest.
  void reset();

  void awake() override;
  void onDestroy() override;
  void beforePhysicsStep(float dt) override;
  void afterPhysicsStep(float dt) override;

 private:
  struct Wheel;
  /// Fills the fields the scene left unset and hands the body its numbers.
  void completeTuning();
  void build(Rigidbody& body);
  void drop();
  /// Hands this step's inputs to the wheels; false while the chassis sleeps undisturbed.
  bool drive(float dt);
  void afterDrive(float dt);
  void placeWheels();
  float torqueFactor(float speedFraction) const;

  Ref<Rigidbody> body_;
  std::unique_ptr<RaycastVehicle> vehicle_;
  std::vector<Wheel> wheels_;
  std::vector<std::pair<int, int>> axles_;  // left and right wheel of each anti-roll bar
  float steering_ = 0, throttle_ = 0, brake_ = 0;
  bool handbrake_ = false;
  float steerAngle_ = 0;
};

}  // namespace cb
