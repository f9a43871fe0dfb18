#include "game/level/loaddd.hpp"

#include "engine/core/register.hpp"

namespace game {

void Loaddd::awake() { instacne = this; }

CB_REGISTER(Loaddd) { c.field("ladoing", &Loaddd::ladoing); }

}  // namespace game
