#include "tools/bot/fingers.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/ui_system.hpp"

namespace bot {

void Fingers::touch(Role role, cb::Vec2 point) {
  if (down_[role] && *down_[role] == point) return;
  const auto phase = down_[role] ? cb::PointerPhase::Move : cb::PointerPhase::Down;
  world_.input().pointer(idOf(role), phase, point);
  down_[role] = point;
}

void Fingers::lift(Role role) {
  if (!down_[role]) return;
  world_.input().pointer(idOf(role), cb::PointerPhase::Up, *down_[role]);
  down_[role].reset();
}

std::optional<cb::Vec2> Fingers::centreOf(const cb::Object& widget) const {
  auto& ui = world_.service<cb::UiSystem>();
  const auto centre = ui.centerOf(widget);
  // A widget under a dialog is seen but cannot be reached.
  if (!centre || ui.receiverUnder(*centre) != &widget) return std::nullopt;
  return centre;
}

bool Fingers::tap(const cb::Object& widget) {
  if (tapFrames_ > 0) return false;
  const auto centre = centreOf(widget);
  if (!centre) return false;
  touch(kTap, *centre);
  tapFrames_ = 2;
  return true;
}

void Fingers::beforeFrame() {
  // A tap is a press in one frame and a release in the next, as a quick finger gives; the
  // next tap waits a frame more, for the screen to answer the release: a button that shows
  // where the last one was pressed is not pressed by the same touch.
  if (tapFrames_ == 0) return;
  if (--tapFrames_ == 1) lift(kTap);
}

void Fingers::liftAll() {
  for (int r = 0; r < kRoleCount; ++r) lift(static_cast<Role>(r));
  tapFrames_ = 0;
}

}  // namespace bot
