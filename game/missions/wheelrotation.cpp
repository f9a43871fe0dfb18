#include "game/missions/wheelrotation.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/missions/mission_wiring.hpp"

namespace game {

void wheelrotation::start() { reportUnwired(*this); }

void wheelrotation::update() {
  const cb::Quat turn = cb::Quat::euler(kSpin * world().time().deltaTime(), 0, 0);
  for (const cb::Ref<cb::Object>* wheel : {&wheelFR, &wheelFL, &wheelRR, &wheelRL})
    if (cb::Object* w = wheel->get()) w->transform().turn(turn);
}

CB_REGISTER(wheelrotation) {
  CB_FIELD(c, wheelFR);
  CB_FIELD(c, wheelFL);
  CB_FIELD(c, wheelRR);
  CB_FIELD(c, wheelRL);
}

}  // namespace game
