/*
 * Logs scene fields left unset, switches box colliders and turns the stored bus number into an
 * array index.
 */
#include "game/missions/wiring.hpp"

#include "engine/core/log.hpp"
#include "engine/core/progress_store.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "game/state/store_keys.hpp"

namespace game {

void reportUnwired(const cb::Behaviour& behaviour, std::initializer_list<std::string_view> fields) {
  const cb::ClassInfo* info = behaviour.classInfo();
  if (!info) return;
  for (std::string_view name : fields) {
    // A name the class does not register is passed over silently; only a field described as "null"
    // is logged.
    const cb::FieldAccess* field = info->findField(name);
    if (field && field->describe(behaviour) == "null")
      cb::logError("'", behaviour.object().path(), "': ", info->name, ".", name,
                   " is not set; its steps are skipped");
  }
}

void setBoxColliderOn(cb::Object& object, bool on) {
  if (auto* box = object.getComponent<cb::BoxCollider>()) box->setEnabled(on);
}

std::optional<int> chosenBusSlot(const cb::ProgressStore& store) {
  const int bus = read(store, keys::SelectedBus, 1);
  // The store counts buses from 1 and callers index from 0: bus 4 gives 3, while 0 or 5 gives no
  // slot.
  if (bus < 1 || bus > 4) return std::nullopt;
  return bus - 1;
}

}  // namespace game
