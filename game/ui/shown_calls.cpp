/*
 * Runs the onShown list each time the component is enabled.
 */
#include "game/ui/shown_calls.hpp"

#include "engine/core/register.hpp"

namespace game {

void ShownCalls::onEnable() { cb::invokeAll(onShown); }

CB_REGISTER(ShownCalls) { CB_FIELD(c, onShown); }

}  // namespace game
