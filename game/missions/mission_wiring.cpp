#include "game/missions/mission_wiring.hpp"

#include "engine/core/progress_store.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "game/state/store_keys.hpp"

namespace game {

void setBoxColliderOn(cb::Object& object, bool on) {
  if (auto* box = object.getComponent<cb::BoxCollider>()) box->setEnabled(on);
}

std::optional<int> chosenBusSlot(const cb::ProgressStore& store) {
  const int bus = read(store, keys::SelectedBus, 1);
  if (bus < 1 || bus > 4) return std::nullopt;
  return bus - 1;
}

}  // namespace game
