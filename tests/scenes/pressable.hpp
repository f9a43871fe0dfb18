#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace scenes_test {

/// Whether a finger pressing the object reaches something there (a button, a toggle, a
/// slider, a pedal), shown or not yet.
inline bool pressable(const cb::Object& o) {
  for (const auto& c : o.components())
    if (dynamic_cast<const cb::PointerHandler*>(c.get())) return true;
  return false;
}

}  // namespace scenes_test
