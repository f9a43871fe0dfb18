#include "platform/vehicle/vehicle_factory.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_presets.hpp"

namespace cb {

VehicleController* makeVehicle(Scene& scene, const std::string& name, const std::string& preset,
                               Vec3 position, float headingDegrees, Object* parent) {
  const VehiclePreset* p = findVehiclePreset(preset);
  if (!p) {
    logError("no vehicle tuning named '", preset, "' for '", name, "'");
    return nullptr;
  }
  Object& o = scene.createObject(name, parent);
  o.transform().setPositionAndRotation(position, Quat::euler(0, headingDegrees, 0));
  auto& chassis = o.addComponent<BoxCollider>();
  chassis.size = p->chassisSize;
  chassis.center = p->chassisCenter;
  o.addComponent<Rigidbody>();
  auto& vehicle = o.addComponent<VehicleController>();
  vehicle.applyPreset(preset);
  for (std::size_t i = 0; i < p->wheelPositions.size(); ++i) {
    const std::string wheel = "Wheel" + std::to_string(i);
    scene.createObject(wheel, &o).transform().setLocalPosition(p->wheelPositions[i]);
    vehicle.wheelNames.push_back(wheel);
  }
  return &vehicle;
}

}  // namespace cb
