#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/physics_world.hpp"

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
/// A disabled controller is a parked vehicle: it still stands on its wheels, holds its brakes
/// and takes no input. Below `holdSpeed` with no throttle the brakes hold it still, and a
/// vehicle at rest sleeps, so it neither creeps nor shakes.
///
/// Wheels in front of the chassis origin (z > 0) steer; those behind take the handbrake.
/// The wheel, suspension and tyre fields are read when the vehicle is built, at its first
/// physics step; engine, brake and steering fields apply at every step.
class VehicleController : public Behaviour, public PhysicsStepListener {
 public:
  VehicleController();
  ~VehicleController() override;

  // Wheels and suspension. Positions are wheel centres at rest in the object's space.
  std::vector<Vec3> wheelPositions;
  /// Names of the child objects drawn as the wheels, in the order of wheelPositions; their
  /// local poses follow the wheels (suspension, steering and spin) after every physics step.
  std::vector<std::string> wheelNames;
  static constexpr float kDefaultWheelRadius = 0.4f;
  /// Above 0; a wheel without radius would turn the engine's torque into endless force.
  float wheelRadius = kDefaultWheelRadius;
  float suspensionRestLength = 0.3f;
  float maxSuspensionTravel = 0.25f;
  /// Spring and damper, per kilogram of vehicle (Bullet's measure): the springs of all
  /// wheels together carry the vehicle at rest with g / (wheels × stiffness) of compression.
  float suspensionStiffness = 30;
  float suspensionDamping = 4;
  /// Tyre grip: the sideways and driving force a wheel takes, per newton it carries.
  float frictionSlip = 1.5f;
  /// How much of the tyre forces tips the chassis (0 none, 1 all).
  float rollInfluence = 0.1f;
  /// Anti-roll bars between left and right wheels of an axle, per kilogram like the springs.
  float antiRoll = 30;

  // Engine and brakes.
  /// At each driven wheel.
  float engineTorque = 1000;
  /// Torque fraction (y) against speed as a fraction of the top speed (x), from x = 0 to 1.
  std::vector<Vec2> torqueCurve{{0, 1}, {0.6f, 0.85f}, {1, 0}};
  float maxSpeed = 25;
  float maxReverseSpeed = 6;
  /// "front", "rear" or "all".
  std::string driveWheels = "rear";
  /// At each wheel, at full brake; the handbrake at each rear wheel.
  float brakeForce = 6000;
  float handbrakeForce = 10000;
  /// Coasting slows by this fraction of the weight (rolling resistance and engine drag).
  float rollingResistance = 0.02f;
  /// Below this speed with no throttle the brakes hold the vehicle.
  float holdSpeed = 0.5f;

  // Steering, in degrees of the front wheels.
  float maxSteerAngle = 35;
  float highSpeedSteerAngle = 10;
  float steerSpeed = 120;

  /// How high a reset lifts the vehicle before it drops back on its wheels.
  float resetLift = 0.6f;
  /// Store key of the forward speed; empty writes nothing.
  std::string speedKey = "BusSpeed";
  /// Layers the wheels stand on.
  int groundMask = -1;
  /// A tuning by name ("CityBus", "StuntCar"), applied over the fields above (and the mass
  /// and centre of mass of the body) when the vehicle is first built; empty keeps them.
  std::string preset;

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
  /// Replaces the tuning fields with a named tuning; false (and an error line) if unknown.
  bool applyPreset(const std::string& name);

  void awake() override;
  void onDestroy() override;
  void beforePhysicsStep(float dt) override;
  void afterPhysicsStep(float dt) override;

 private:
  struct Wheel;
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
  bool presetApplied_ = false;  // once, before the first build
};

}  // namespace cb
