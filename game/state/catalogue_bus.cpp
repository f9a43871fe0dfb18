#include "game/state/catalogue_bus.hpp"

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/model.hpp"
#include "game/state/bus_catalogue.hpp"
#include "game/state/store_keys.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace game {

void CatalogueBus::awake() {
  if (bus < 1 || bus > kBusCount) {
    cb::logError("'", object().path(), "': CatalogueBus.bus ", bus, " is not 1 to ", kBusCount,
                 "; the object keeps its own look");
    return;
  }
  int number = bus;
  if (chosenInSlot) {
    const int chosen = read(world().store(), keys::SelectedBus, 1);
    if (chosen >= 1 && chosen <= kBusCount && busSlot(chosen) == bus) number = chosen;
  }
  const BusType& type = busType(number);
  if (cb::Model* model = object().getComponent<cb::Model>()) {
    if (model->built())
      cb::logError("'", object().path(), "': CatalogueBus comes after the Model it dresses");
    model->model = "bus";
    model->variant = type.variant;
    model->color = type.livery;
  }
  if (auto* vehicle = object().getComponent<cb::VehicleController>())
    vehicle->preset = std::string(type.handling);
  dressedAs_ = number;
}

CB_REGISTER(CatalogueBus) {
  CB_FIELD(c, bus);
  CB_FIELD(c, chosenInSlot);
}

}  // namespace game
