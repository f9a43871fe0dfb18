#pragma once

#include "engine/core/catalogue.hpp"
#include "platform/vehicle/vehicle_tuning.hpp"

namespace cb {

/// Tunings by name, for a VehicleController's `preset`: "CityBus" (a 12 m bus of 12 t, slow to
/// turn, top speed near 25 m/s), "StuntCar" (a light, quick arcade car with four-wheel drive
/// that jumps ramps) and the others listed beside them.
Catalogue<VehicleTuning>& vehiclePresets();

}  // namespace cb
