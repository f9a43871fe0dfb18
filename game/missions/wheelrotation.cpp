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
  // Frames mostly last alike, so the turn of the last one is usually this one's too.
  const float dt = world().time().deltaTime();
  if (dt != turnTime_) {
    turnTime_ = dt;
    turn_ = cb::Quat::angleAxis(kSpin * dt, cb::Vec3::right());
  }
  for (const cb::Ref<cb::Object>* wheel : {&wheelFR, &wheelFL, &wheelRR, &wheelRL})
    if (cb::Object* w = wheel->get()) w->transform().turn(turn_);
}

CB_REGISTER(wheelrotation) {
  CB_FIELD(c, wheelFR);
  CB_FIELD(c, wheelFL);
  CB_FIELD(c, wheelRR);
  CB_FIELD(c, wheelRL);
}

}  // namespace game
