#pragma once

// What the mission behaviours do with the objects and components a scene wires into them: a
// field the scene left empty skips its step instead of stopping the mission.

#include <optional>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "game/frontend/wiring.hpp"

namespace cb {
class ProgressStore;
}

namespace game {

/// Shown: active with all its parents.
inline bool isShown(const cb::Ref<cb::Object>& object) {
  const cb::Object* o = object.get();
  return o && o->activeInHierarchy();
}

/// Switches a wired component on or off: a picture's drawing, a sound, a collider.
template <class T>
void setSwitchedOn(const cb::Ref<T>& component, bool on) {
  if (T* c = component.get()) c->setEnabled(on);
}

/// Switches the box collider on `object` on or off: how the hotel's meeting point is armed.
void setBoxColliderOn(cb::Object& object, bool on);

/// The level's bus slot, 0 … 3, that the chosen bus ("SelectedBus", default 1) drives in: the
/// garage's buses 5 to 10 take the four slots in turn. Nothing for a number that is no bus.
std::optional<int> chosenBusSlot(const cb::ProgressStore& store);

}  // namespace game
