#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace cb {

/// A complete vehicle tuning: the body, the chassis box and every controller field.
struct VehiclePreset {
  const char* name;
  float mass;
  Vec3 centerOfMass;
  Vec3 chassisSize;
  Vec3 chassisCenter;
  std::vector<Vec3> wheelPositions;
  float wheelRadius, suspensionRestLength, maxSuspensionTravel, suspensionStiffness,
      suspensionDamping, frictionSlip, rollInfluence, antiRoll;
  float engineTorque, maxSpeed, maxReverseSpeed;
  const char* driveWheels;
  float brakeForce, handbrakeForce, rollingResistance, holdSpeed;
  float maxSteerAngle, highSpeedSteerAngle, steerSpeed, resetLift;
};

/// "CityBus": a 12 m bus of 12 t, slow to turn, top speed near 25 m/s. "StuntCar": a light,
/// quick arcade car with four-wheel drive that jumps ramps. Null for other names.
const VehiclePreset* findVehiclePreset(std::string_view name);

}  // namespace cb
