#pragma once

#include <string>

#include "engine/core/math.hpp"

namespace cb {

class Object;
class Scene;
class VehicleController;

/// A ready vehicle from a named tuning (vehicle_presets.hpp): an object with the chassis
/// box, the body, the controller and four wheel objects "Wheel0" … "Wheel3" under it, standing
/// at `position` facing `headingDegrees` about the vertical. Null (with an error line) for an
/// unknown tuning.
VehicleController* makeVehicle(Scene& scene, const std::string& name, const std::string& preset,
                               Vec3 position, float headingDegrees = 0, Object* parent = nullptr);

}  // namespace cb
