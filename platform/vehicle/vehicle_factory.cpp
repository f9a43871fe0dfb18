/*
 * Builds a vehicle in code in the order a scene load would: an inactive object, then its
 * components and fields, then activation. The wheel objects take their places from the tuning, and
 * the controller finds them by name.
 */
#include "platform/vehicle/vehicle_factory.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_presets.hpp"

namespace cb {

VehicleController* makeVehicle(Scene& scene, const std::string& name, const std::string& preset,
                               Vec3 position, float headingDegrees, Object* parent) {
  // Looked up before anything is created, so an unknown name leaves the scene unchanged.
  const VehicleTuning* tuning = vehiclePresets().find(preset);
  if (!tuning) {
    logError("no vehicle tuning named '", preset, "' for '", name, "'");
    return nullptr;
  }
  Object& o = scene.createObject(name, parent);
  o.setActive(false);  // fields first, as a scene file sets them
  o.transform().setPositionAndRotation(position, Quat::euler(0, headingDegrees, 0));
  o.addComponent<Rigidbody>();
  auto& vehicle = o.addComponent<VehicleController>();
  vehicle.preset = preset;
  for (std::size_t i = 0; i < tuning->wheelPositions.size(); ++i) {
    const std::string wheel = "Wheel" + std::to_string(i);
    scene.createObject(wheel, &o).transform().setLocalPosition(tuning->wheelPositions[i]);
    vehicle.wheelNames.push_back(wheel);
  }
  // Comes last because awake() reads preset and wheelNames to complete the tuning.
  o.setActive(true);
  return &vehicle;
}

}  // namespace cb
