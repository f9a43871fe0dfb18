/*
 * Fills a shared catalogue of vehicle tunings during static initialisation. Each file-level
 * constant hands the catalogue, a name and a complete VehicleTuning to its constructor, so adding
 * a preset takes one more constant and no call elsewhere. The values replace the family-car
 * defaults field by field; a field left out, here the torque curve, keeps its default. Designated
 * initialisers have to follow the order in which VehicleTuning declares its fields, or the file
 * does not compile.
 */
#include "platform/vehicle/vehicle_presets.hpp"

namespace cb {

// Hands out a reference to one catalogue, so a preset listed from another source file through this
// function lands beside the ones below.
Catalogue<VehicleTuning>& vehiclePresets() {
  // Built on the first call rather than at file level: a constant in another file may be
  // initialised before this file's own globals, and it still finds a finished catalogue. As it is
  // complete before the constant that asked for it, it is also destroyed after that constant.
  static Catalogue<VehicleTuning> catalogue("vehicle tuning");
  return catalogue;
}

namespace {

// Springs: all wheels together sag g / (4 × stiffness) at rest (bus 8 cm, car 5 cm);
// damping near half of critical. The wheels stand where the models put them.
const Listed<VehicleTuning> kCityBus(vehiclePresets(), "CityBus",
                                     {.mass = 12000,
                                      .centerOfMass = {0, 0.9f, 0},
                                      .chassisCenter = {0, 1.7f, 0},
                                      .chassisSize = {2.5f, 2.7f, 12},
                                      .wheelPositions = {{-1.05f, 0.5f, 3.6f},
                                                         {1.05f, 0.5f, 3.6f},
                                                         {-1.05f, 0.5f, -3.3f},
                                                         {1.05f, 0.5f, -3.3f}},
                                      .wheelRadius = 0.5f,
                                      .suspensionRestLength = 0.35f,
                                      .maxSuspensionTravel = 0.25f,
                                      .suspensionStiffness = 30,
                                      .suspensionDamping = 2.5f,
                                      .frictionSlip = 1.2f,
                                      .rollInfluence = 0.05f,
                                      .antiRoll = 40,
                                      .engineTorque = 5000,
                                      .maxSpeed = 25,
                                      .maxReverseSpeed = 5,
                                      .driveWheels = "rear",
                                      .brakeForce = 15000,
                                      .handbrakeForce = 20000,
                                      .rollingResistance = 0.02f,
                                      .holdSpeed = 0.5f,
                                      .maxSteerAngle = 35,
                                      .highSpeedSteerAngle = 8,
                                      .steerSpeed = 60,
                                      .resetLift = 0.8f});

// Sag is 9.81 / (4 × 45), about 0.055 m of the 0.25 m travel; critical damping is 2 × √180, about
// 26.8, against 4 × 3.5 = 14. Four wheels push with 4 × 700 / 0.35 = 8000 N, or 8 m/s² at full
// torque, below the 2 × 9.81 its tyres can carry; the bus gets 2 × 5000 / 0.5 = 20000 N for 12 t,
// about 1.7 m/s². Springs and anti-roll are per kilogram and follow a changed mass, but torque and
// brake forces are absolute and need scaling with it.
const Listed<VehicleTuning> kStuntCar(vehiclePresets(), "StuntCar",
                                      {.mass = 1000,
                                       .centerOfMass = {0, 0.3f, 0},
                                       .chassisCenter = {0, 0.75f, 0},
                                       .chassisSize = {1.8f, 0.9f, 4.2f},
                                       .wheelPositions = {{-0.8f, 0.35f, 1.35f},
                                                          {0.8f, 0.35f, 1.35f},
                                                          {-0.8f, 0.35f, -1.3f},
                                                          {0.8f, 0.35f, -1.3f}},
                                       .wheelRadius = 0.35f,
                                       .suspensionRestLength = 0.3f,
                                       .maxSuspensionTravel = 0.25f,
                                       .suspensionStiffness = 45,
                                       .suspensionDamping = 3.5f,
                                       .frictionSlip = 2,
                                       .rollInfluence = 0.1f,
                                       .antiRoll = 60,
                                       .engineTorque = 700,
                                       .maxSpeed = 40,
                                       .maxReverseSpeed = 10,
                                       .driveWheels = "all",
                                       .brakeForce = 3500,
                                       .handbrakeForce = 5000,
                                       .rollingResistance = 0.015f,
                                       .holdSpeed = 0.5f,
                                       .maxSteerAngle = 35,
                                       .highSpeedSteerAngle = 14,
                                       .steerSpeed = 180,
                                       .resetLift = 0.5f});

}  // namespace
}  // namespace cb
