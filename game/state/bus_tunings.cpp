// The handling of buses 2 to 10 of the catalogue (bus 1 drives the "CityBus" tuning). Each is
// its own in size, weight, engine, top speed, steering and springs; what every bus shares is
// written once in tuning(). The wheels stand where each bus's model puts them.

#include "engine/core/catalogue.hpp"
#include "platform/vehicle/vehicle_presets.hpp"

namespace game {

namespace {

struct Build {
  float length, height;  // m: the chassis box, which the bus model of the same bus fills
  float mass;            // kg
  float centerHeight;    // m: a double decker's sits high, so it leans more in a bend
  float torque;          // N m at each rear wheel
  float topSpeed;        // m/s
  float brake;           // N at each wheel
  float steer, highSpeedSteer, steerSpeed;  // degrees, degrees, degrees per second
  float stiffness, damping;                 // per kg: soft on a coach, firm on an express
};

cb::VehicleTuning tuning(const Build& b) {
  return {.mass = b.mass,
          .centerOfMass = {0, b.centerHeight, 0},
          .chassisCenter = {0, 0.35f + b.height / 2, 0},
          .chassisSize = {2.55f, b.height, b.length},
          .wheelPositions = {},
          .wheelRadius = 0.5f,
          .suspensionRestLength = 0.35f,
          .maxSuspensionTravel = 0.25f,
          .suspensionStiffness = b.stiffness,
          .suspensionDamping = b.damping,
          .frictionSlip = 1.25f,
          // A taller bus passes more of the tyres' pull into its roll.
          .rollInfluence = 0.02f * b.height,
          .antiRoll = 40,
          .engineTorque = b.torque,
          .maxSpeed = b.topSpeed,
          .maxReverseSpeed = 5,
          .driveWheels = "rear",
          .brakeForce = b.brake,
          .handbrakeForce = 1.3f * b.brake,
          .rollingResistance = 0.02f,
          .holdSpeed = 0.5f,
          .maxSteerAngle = b.steer,
          .highSpeedSteerAngle = b.highSpeedSteer,
          .steerSpeed = b.steerSpeed,
          .resetLift = 0.8f};
}

// clang-format off
const cb::Listed<cb::VehicleTuning> kBuses[] = {
    //                                  length height  mass   centre torque speed brake  steer     springs
    {cb::vehiclePresets(), "MidiBus",          tuning({10.0f, 2.7f,  8500, 0.85f, 3800, 22, 11000, 40, 10, 75, 32, 2.6f})},
    {cb::vehiclePresets(), "HybridBus",        tuning({12.0f, 2.8f, 12500, 0.90f, 6500, 24, 18000, 35,  8, 60, 30, 2.5f})},
    {cb::vehiclePresets(), "ExpressBus",       tuning({12.5f, 2.8f, 12000, 0.90f, 6000, 30, 16000, 33,  7, 65, 38, 3.0f})},
    {cb::vehiclePresets(), "ArticulatedBus",   tuning({18.0f, 2.9f, 17000, 0.95f, 7000, 23, 21000, 38,  7, 50, 30, 2.6f})},
    {cb::vehiclePresets(), "DoubleDecker",     tuning({11.0f, 4.3f, 13000, 1.40f, 5200, 22, 17000, 36,  8, 55, 34, 2.8f})},
    {cb::vehiclePresets(), "NightArticulated", tuning({18.0f, 2.9f, 17500, 0.95f, 8200, 26, 22000, 38,  7, 52, 30, 2.6f})},
    {cb::vehiclePresets(), "Coach",            tuning({14.0f, 3.4f, 14000, 1.10f, 7000, 33, 18000, 32,  6, 55, 26, 2.2f})},
    {cb::vehiclePresets(), "OpenTopDecker",    tuning({11.0f, 4.0f, 12000, 1.30f, 5000, 23, 16000, 36,  8, 55, 28, 2.8f})},
    {cb::vehiclePresets(), "RoyalLiner",       tuning({15.0f, 4.2f, 19000, 1.30f, 10000, 31, 25000, 34, 6, 50, 30, 2.6f})},
};
// clang-format on

}  // namespace
}  // namespace game
