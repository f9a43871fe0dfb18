/*
 * Hands one vehicle of a list to the shared input and camera. start() fills the list from the
 * holder's children, switches all of the vehicles off and selects the starting one;
 * SelectVehicle() can later change over, with driven_ remembering which to switch off.
 */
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
  Object* holder = cars.get();
  if (!holder) {
    logError("'", object().path(), "': 'cars' names no object; no vehicle is driven");
    return;
  }
  if (vehicles.size() < holder->childCount())
    logError("'", object().path(), "': the vehicle list has ", vehicles.size(), " entries but '",
             holder->name(), "' has ", holder->childCount(), " children; the rest are left out");
  // Children replace the list's entries by position; a child without a controller leaves its entry
  // empty.
  for (std::size_t i = 0; i < vehicles.size() && i < holder->childCount(); ++i)
    vehicles[i] = holder->child(i)->getComponent<VehicleController>();
  defaultVehicle = chosenEntry();
  // Inputs on the vehicles themselves are disabled, except when one of them is the shared input,
  // so that two do not write to the same vehicle.
  const VehicleInput* common = commonInput();
  for (const Ref<VehicleController>& v : vehicles) {
    if (!v) continue;
    v->setEnabled(false);
    for (const auto& c : v->object().components())
      if (auto* own = dynamic_cast<VehicleInput*>(c.get()); own && own != common)
        own->setEnabled(false);
  }
  SelectVehicle(defaultVehicle);
}

int VehicleManager::chosenEntry() const {
  if (selectionKey.empty() || vehicles.empty()) return 0;
  const int number = world().store().getInt(selectionKey, 1);
  // Numbers past the list take its entries in turn, so the garage's ten buses drive in a
  // level's four bus slots.
  const int entry = number >= 1 ? (number - 1) % int(vehicles.size()) : -1;
  const bool held = entry >= 0 && vehicles[std::size_t(entry)];
  return held ? entry : 0;
}

void VehicleManager::SelectVehicle(int index) {
  VehicleController* next =
      index >= 0 && index < int(vehicles.size()) ? vehicles[std::size_t(index)].get() : nullptr;
  // Checked before anything changes, so a bad index leaves the current vehicle driving.
  if (!next) {
    logError("'", object().path(), "': no vehicle at entry ", index, " of the list");
    return;
  }
  if (VehicleController* old = driven_.get(); old && old != next) old->setEnabled(false);
  next->object().setActive(true);
  next->setEnabled(true);
  driven_ = next;
  if (VehicleInput* in = commonInput()) in->target = next;
  if (VehicleCamera* cam = camera.get()) {
    // An empty or unmatched name leaves the camera following the vehicle object itself.
    Object* followed = cameraTarget.empty() ? nullptr : next->object().findChild(cameraTarget);
    cam->target = followed ? followed : &next->object();
  }
}

// May return null when the scene holds no input; SelectVehicle() then still enables the vehicle.
VehicleInput* VehicleManager::commonInput() const {
  return input ? input.get() : world().scene().findObjectOfType<VehicleInput>();
}

CB_REGISTER(VehicleManager) {
  CB_FIELD(c, cars);
  CB_FIELD(c, vehicles);
  CB_FIELD(c, selectionKey);
  CB_FIELD(c, defaultVehicle);
  CB_FIELD(c, input);
  CB_FIELD(c, camera);
  CB_FIELD(c, cameraTarget);
  CB_OP(c, SelectVehicle);
}

}  // namespace cb
