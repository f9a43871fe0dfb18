/*
 * Writes catalogue entries onto bus objects as model, variant, colour and tuning name. Both
 * behaviours do this in awake() through dressAsBus(), one for its own object and one for its
 * children.
 */
#include "game/state/catalogue_bus.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/model.hpp"
#include "game/state/bus_catalogue.hpp"
#include "game/state/store_keys.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace game {

void dressAsBus(cb::Object& bus, const BusType& type) {
  if (cb::Model* model = bus.getComponent<cb::Model>()) {
    // The error is only a report: the fields below are written either way.
    if (model->built())
      cb::logError("'", bus.path(), "': its model was built before it was dressed as '", type.name,
                   "'");
    model->model = "bus";
    model->variant = type.variant;
    model->color = type.livery;
  }
  if (auto* vehicle = bus.getComponent<cb::VehicleController>())
    vehicle->preset = std::string(type.handling);
}

void CatalogueBus::awake() {
  if (bus < 1 || bus > kBusCount) {
    cb::logError("'", object().path(), "': CatalogueBus.bus ", bus, " is not 1 to ", kBusCount,
                 "; the object keeps its own look");
    return;
  }
  dressAsBus(object(), busType(bus));
}

void BusSlots::awake() {
  // Children past the fourth are left alone, and with fewer than four those present are still
  // dressed.
  const std::size_t slots = std::min<std::size_t>(object().childCount(), kBusSlots);
  if (slots < kBusSlots)
    cb::logError("'", object().path(), "': ", slots, " of the ", kBusSlots, " bus slots");
  const int chosen = read(world().store(), keys::SelectedBus, 1);
  // A stored number outside 1 to 10 counts as no choice, and each slot then keeps its own bus.
  const bool known = chosen >= 1 && chosen <= kBusCount;
  for (std::size_t i = 0; i < slots; ++i) {
    const int own = static_cast<int>(i) + 1;
    // With bus 7 chosen, slot 3 is dressed as bus 7 while slots 1, 2 and 4 stay buses 1, 2 and 4.
    dressAsBus(*object().child(i), busType(known && busSlot(chosen) == own ? chosen : own));
  }
}

CB_REGISTER(CatalogueBus) { CB_FIELD(c, bus); }

CB_REGISTER(BusSlots) {}

}  // namespace game
