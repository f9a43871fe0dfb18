/*
 * Follows a signal each frame and moves this object between two local positions, touching the
 * transform only when the answer changes.
 */
#include "game/city/signal_stop_line.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/register.hpp"

namespace game {

namespace {

// A state other than these three opens the lane.
bool holdsTraffic(cb::TrafficSignal::State s) {
  using S = cb::TrafficSignal::State;
  return s == S::Red || s == S::Amber || s == S::RedAmber;
}

}  // namespace

void SignalStopLine::start() {
  across_ = transform().localPosition();
  if (!signal) cb::logError("SignalStopLine on '", object().path(), "': no signal; the line stays");
}

void SignalStopLine::update() {
  const cb::TrafficSignal* s = signal.get();
  if (!s) return;
  const bool hold = holdsTraffic(s->state);
  // closed_ starts true, so a signal that begins green moves the line at the first update.
  if (hold != closed_) place(hold);
}

void SignalStopLine::place(bool closed) {
  closed_ = closed;
  transform().setLocalPosition(closed ? across_ : across_ + openOffset);
}

CB_REGISTER(SignalStopLine) {
  CB_FIELD(c, signal);
  CB_FIELD(c, openOffset);
}

}  // namespace game
