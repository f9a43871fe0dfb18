/*
 * Publishes the overlay's holder so that GameplayScript's ad break can reach it.
 */
#include "game/level/loaddd.hpp"

#include "engine/core/register.hpp"

namespace game {

void Loaddd::awake() { instacne = this; }

CB_REGISTER(Loaddd) { CB_FIELD(c, ladoing); }

}  // namespace game
