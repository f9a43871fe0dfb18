/*
 * Turns the four wheels by one shared rotation per frame, and skips the work while the draw list
 * is not shown. start must run first, since update reads the draw list it stores.
 */
#include "game/missions/wheelrotation.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/draw_list.hpp"
#include "game/missions/mission_wiring.hpp"

namespace game {

void wheelrotation::start() {
  reportUnwired(*this);
  drawList_ = &world().service<cb::DrawList>();
}

void wheelrotation::update() {
  // A wheel's turn is only seen.
  if (!drawList_->shown) return;
  // A frame of 0.02 seconds gives 1000 × 0.02 = 20 degrees.
  const cb::Quat turn = cb::Quat::angleAxis(kSpin * world().time().deltaTime(), cb::Vec3::right());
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
