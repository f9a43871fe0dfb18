/*
 * Each enabling starts a routine that waits kShownFor real seconds and then deactivates the
 * object.
 */
#include "game/services/loadingbarads.hpp"

#include "engine/core/object.hpp"
#include "engine/core/register.hpp"

namespace game {

void Loadingbarads::onEnable() { startRoutine(hideLater()); }

cb::Routine Loadingbarads::hideLater() {
  co_await cb::waitRealSeconds(kShownFor);
  object().setActive(false);
}

CB_REGISTER(Loadingbarads) {}

}  // namespace game
