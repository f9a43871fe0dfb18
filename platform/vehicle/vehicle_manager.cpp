#include "platform/vehicle/vehicle_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "platform/vehicle/vehicle_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_input.hpp"

namespace cb {

void VehicleManager::start() {
  Object* cars = world().scene().findWithTag("Cars");
  if (!cars) {
    logError("'", object().path(), "': no object tagged 'Cars'; no vehicle is driven");
    return;
  }
  if (vehicles.size() < cars->childCount())
    logError("'", object().path(), "': the vehicle list has ", vehicles.size(),
             " entries but 'Cars' has ", cars->childCount(), " children; the rest are left out");
  for (std::size_t i = 0; i < vehicles.size() && i < cars->childCount(); ++i)
    vehicles[i] = cars->child(i)->getComponent<VehicleController>();
  defaultVehicle = 0;
  for (const Ref<VehicleController>& v : vehicles)
    if (v) v->setEnabled(false);
  SelectVehicle(defaultVehicle);
}

void VehicleManager::SelectVehicle(int index) {
  VehicleController* next =
      index >= 0 && index < int(vehicles.size()) ? vehicles[std::size_t(index)].get() : nullptr;
  if (!next) {
    logError("'", object().path(), "': no vehicle at entry ", index, " of the list");
    return;
  }
  if (VehicleController* old = driven_.get(); old && old != next) old->setEnabled(false);
  next->object().setActive(true);
  next->setEnabled(true);
  driven_ = next;
  VehicleInput* in = input ? input.get() : world().scene().findObjectOfType<VehicleInput>();
  if (in) in->target = next;
  if (VehicleCamera* cam = camera.get()) cam->target = &next->object();
}

CB_REGISTER(VehicleManager) {
  c.field("vehicles", &VehicleManager::vehicles);
  c.field("defaultVehicle", &VehicleManager::defaultVehicle);
  c.field("input", &VehicleManager::input);
  c.field("camera", &VehicleManager::camera);
  c.op("SelectVehicle", &VehicleManager::SelectVehicle);
}

}  // namespace cb
