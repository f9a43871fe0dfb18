/*
 * Switches an object's box collider and turns the stored bus choice into an array index.
 */
#include "game/missions/mission_wiring.hpp"

#include "engine/core/progress_store.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "game/state/bus_catalogue.hpp"
#include "game/state/store_keys.hpp"

namespace game {

void setBoxColliderOn(cb::Object& object, bool on) {
  if (auto* box = object.getComponent<cb::BoxCollider>()) box->setEnabled(on);
}

std::optional<int> chosenBusSlot(const cb::ProgressStore& store) {
  const int slot = busSlot(read(store, keys::SelectedBus, 1));
  // Slots count from 1 here: slot 1 becomes index 0, and an out-of-range number gives no index at
  // all.
  if (slot < 1 || slot > kBusSlots) return std::nullopt;
  return slot - 1;
}

}  // namespace game
