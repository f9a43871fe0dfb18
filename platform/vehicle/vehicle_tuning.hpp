#pragma once

#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace cb {

/// Every number of a wheeled vehicle, with its default: a family car. Presets are values of
/// it (vehicle_presets.hpp); a VehicleController is one, and scene files set its fields by these
/// names. Lengths are metres in the vehicle object's own space, forward +Z.
struct VehicleTuning {
  // The body.
  float mass = 1300;               // kg, given to the vehicle's Rigidbody
  Vec3 centerOfMass{0, 0.45f, 0};  // given to the Rigidbody; low keeps it on its wheels
  Vec3 chassisCenter{0, 0.8f, 0};  // the box collider of a vehicle whose object has none
  Vec3 chassisSize{1.8f, 1.0f, 4.4f};

  // Wheels and suspension.
  /// Wheel centres at rest. Wheels in front of the origin steer; those behind take the
  /// handbrake. Unset, the named wheel objects' own places are used.
  std::vector<Vec3> wheelPositions{
      {-0.8f, 0.35f, 1.35f}, {0.8f, 0.35f, 1.35f}, {-0.8f, 0.35f, -1.35f}, {0.8f, 0.35f, -1.35f}};
  float wheelRadius = 0.35f;          // above 0: a wheel without radius has endless force
  float suspensionRestLength = 0.3f;  // spring length at rest, above the wheel centre
  float maxSuspensionTravel = 0.25f;  // how far a spring may compress
  /// Spring and damper per kilogram of vehicle: all wheels together sag g / (wheels ×
  /// stiffness) at rest; damping near half of critical.
  float suspensionStiffness = 40;
  float suspensionDamping = 3.5f;
  float frictionSlip = 1.8f;   // tyre grip: sideways and driving force per newton carried
  float rollInfluence = 0.1f;  // how much of the tyre forces tips the chassis, 0 none to 1 all
  float antiRoll = 40;         // anti-roll bars between an axle's wheels, per kilogram

  // Engine and brakes.
  float engineTorque = 900;  // newton metres at each driven wheel
  /// Torque fraction (y) against speed as a fraction of the top speed (x), x from 0 to 1.
  std::vector<Vec2> torqueCurve{{0, 1}, {0.6f, 0.85f}, {1, 0}};
  float maxSpeed = 28;               // m/s forward, where the torque curve ends
  float maxReverseSpeed = 7;         // m/s backwards
  std::string driveWheels = "rear";  // "front", "rear" or "all"
  float brakeForce = 5000;           // newtons at each wheel at full brake
  float handbrakeForce = 8000;       // newtons at each rear wheel
  float rollingResistance = 0.02f;   // coasting slows by this fraction of the weight
  float holdSpeed = 0.5f;            // m/s below which, without throttle, the brakes hold it

  // Steering, in degrees of the front wheels.
  float maxSteerAngle = 35;        // standing still
  float highSpeedSteerAngle = 12;  // at the top speed; in between it narrows evenly
  float steerSpeed = 150;          // degrees per second the wheels turn

  float resetLift = 0.6f;  // how high a reset lifts the vehicle before it drops on its wheels

  /// Calls visit(name, member) for every field, with the name scene files use.
  template <class Visit>
  static void forEachField(Visit&& visit);
};

template <class Visit>
void VehicleTuning::forEachField(Visit&& visit) {
  visit("mass", &VehicleTuning::mass);
  visit("centerOfMass", &VehicleTuning::centerOfMass);
  visit("chassisCenter", &VehicleTuning::chassisCenter);
  visit("chassisSize", &VehicleTuning::chassisSize);
  visit("wheelPositions", &VehicleTuning::wheelPositions);
  visit("wheelRadius", &VehicleTuning::wheelRadius);
  visit("suspensionRestLength", &VehicleTuning::suspensionRestLength);
  visit("maxSuspensionTravel", &VehicleTuning::maxSuspensionTravel);
  visit("suspensionStiffness", &VehicleTuning::suspensionStiffness);
  visit("suspensionDamping", &VehicleTuning::suspensionDamping);
  visit("frictionSlip", &VehicleTuning::frictionSlip);
  visit("rollInfluence", &VehicleTuning::rollInfluence);
  visit("antiRoll", &VehicleTuning::antiRoll);
  visit("engineTorque", &VehicleTuning::engineTorque);
  visit("torqueCurve", &VehicleTuning::torqueCurve);
  visit("maxSpeed", &VehicleTuning::maxSpeed);
  visit("maxReverseSpeed", &VehicleTuning::maxReverseSpeed);
  visit("driveWheels", &VehicleTuning::driveWheels);
  visit("brakeForce", &VehicleTuning::brakeForce);
  visit("handbrakeForce", &VehicleTuning::handbrakeForce);
  visit("rollingResistance", &VehicleTuning::rollingResistance);
  visit("holdSpeed", &VehicleTuning::holdSpeed);
  visit("maxSteerAngle", &VehicleTuning::maxSteerAngle);
  visit("highSpeedSteerAngle", &VehicleTuning::highSpeedSteerAngle);
  visit("steerSpeed", &VehicleTuning::steerSpeed);
  visit("resetLift", &VehicleTuning::resetLift);
}

}  // namespace cb
