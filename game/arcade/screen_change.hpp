#pragma once

#include <string_view>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "game/frontend/wiring.hpp"

namespace game {

/// The arcade screens change a tenth of a second after the tap, their loading overlay shown
/// at once.
inline void changeScreenSoon(cb::Behaviour& screen, const cb::Ref<cb::Object>& loading,
                             std::string_view step) {
  constexpr float kLoadDelay = 0.1f;
  setShown(loading, true);
  screen.invoke(step, kLoadDelay);
}

}  // namespace game
