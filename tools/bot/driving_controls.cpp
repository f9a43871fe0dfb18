/*
 * Turns a wanted way into a finger held on the matching button. Callers may repeat the same way
 * every frame, since a hold that is still good is left untouched.
 */
#include "tools/bot/driving_controls.hpp"

#include "engine/core/object.hpp"
#include "tools/bot/screen.hpp"

namespace bot {
namespace {
constexpr const char* kRace = "SetRaceInput";
constexpr const char* kSteer = "SetSteerInput";
}  // namespace

bool DrivingControls::shown() {
  return pressCalling(scene_, kRace, 1) && pressCalling(scene_, kRace, -1);
}

void DrivingControls::pedal(int way) { hold(pedal_, Fingers::kPedal, kRace, way); }

void DrivingControls::steer(int way) { hold(steer_, Fingers::kSteer, kSteer, way); }

void DrivingControls::release() {
  pedal(0);
  steer(0);
}

void DrivingControls::hold(Held& held, Fingers::Role role, const char* op, int way) {
  const bool stillThere = held.widget && held.widget->activeInHierarchy();
  // A widget that went away or a lifted finger ends the hold, so the same way is then pressed
  // afresh.
  if (way == held.way && (way == 0 || (stillThere && fingers_.isDown(role)))) return;
  fingers_.lift(role);
  held = {};
  if (way == 0) return;
  cb::Object* widget = pressCalling(scene_, op, way);
  const auto centre = widget ? fingers_.centreOf(*widget) : std::nullopt;
  // `held` stays empty here, so the next call searches again.
  if (!centre) return;
  fingers_.touch(role, *centre);
  held = {way, cb::Ref<cb::Object>(widget)};
}

}  // namespace bot
