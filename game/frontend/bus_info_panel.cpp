/*
 * Fills one garage panel when it wakes, joining the catalogue's entry for the bus with the vehicle
 * preset its handling names. Each bar is scaled against the best value found over the whole
 * catalogue, so a new or retuned bus can shift the bars of the others.
 */
#include "game/frontend/bus_info_panel.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"
#include "game/state/bus_catalogue.hpp"
#include "platform/vehicle/vehicle_presets.hpp"

namespace game {

namespace {

// What the bars compare; every bus drives its two rear wheels.
float speedOf(const cb::VehicleTuning& t) { return t.maxSpeed; }
// Torque over radius is one wheel's force; two wheels over the mass give an acceleration.
float pullOf(const cb::VehicleTuning& t) { return 2 * t.engineTorque / t.wheelRadius / t.mass; }
// More steering lock on a shorter body turns tighter.
float turningOf(const cb::VehicleTuning& t) { return t.maxSteerAngle / t.chassisSize.z; }

const cb::VehicleTuning* tuningOf(const BusType& bus) {
  return cb::vehiclePresets().find(bus.handling);
}

// The share of the garage's best that `bus` reaches in `measure`.
float shareOfBest(const cb::VehicleTuning& bus, float (*measure)(const cb::VehicleTuning&)) {
  float best = 0;
  for (const BusType& other : busCatalogue())
    if (const cb::VehicleTuning* t = tuningOf(other)) best = std::max(best, measure(*t));
  // A best of 0 gives an empty bar and no division by zero.
  return best > 0 ? measure(bus) / best : 0;
}

}  // namespace

void BusInfoPanel::awake() {
  // The number is checked before it is used to look up the catalogue.
  if (bus < 1 || bus > kBusCount) {
    cb::logError("'", object().path(), "': BusInfoPanel.bus ", bus, " is not 1 to ", kBusCount);
    return;
  }
  const BusType& type = busType(bus);
  if (busName) busName->text = type.name;
  if (busInfo) busInfo->text = type.info;
  const cb::VehicleTuning* tuning = tuningOf(type);
  if (!tuning) {
    cb::logError("'", object().path(), "': no vehicle tuning named '", type.handling, "'");
    return;
  }
  if (busStats) {
    char stats[96];
    // 25 m/s reads as 90 km/h, and 12500 kg as 12.5 t.
    std::snprintf(stats, sizeof stats, "%.0f km/h    %.0f m    %.1f t", tuning->maxSpeed * 3.6f,
                  tuning->chassisSize.z, tuning->mass / 1000);
    busStats->text = stats;
  }
  if (speedBar) speedBar->setFillAmount(shareOfBest(*tuning, speedOf));
  if (powerBar) powerBar->setFillAmount(shareOfBest(*tuning, pullOf));
  if (turningBar) turningBar->setFillAmount(shareOfBest(*tuning, turningOf));
}

CB_REGISTER(BusInfoPanel) {
  CB_FIELD(c, bus);
  CB_FIELD(c, busName);
  CB_FIELD(c, busInfo);
  CB_FIELD(c, busStats);
  CB_FIELD(c, speedBar);
  CB_FIELD(c, powerBar);
  CB_FIELD(c, turningBar);
}

}  // namespace game
