#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"

namespace game {

/// The arcade screens' sounds are objects whose audio plays each time they are shown: hiding
/// and showing one again plays it from its start.
inline void replay(const cb::Ref<cb::Object>& sound) {
  if (cb::Object* o = sound.get()) {
    o->setActive(false);
    o->setActive(true);
  }
}

}  // namespace game
