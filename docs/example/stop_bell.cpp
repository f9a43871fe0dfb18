/*
 * Turns a press into a lamp that is lit for a limited time. Ring shows the lamp, counts the press
 * and schedules Dim; Dim ends the blinking, hides the lamp and opens the gate for the next press.
 * That gate is lit_, which both of them set.
 */
#include "stop_bell.hpp"

#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"

namespace game {

void StopBell::start() {
  if (lamp) lamp->setActive(false);
}

void StopBell::Ring() {
  // Without a lamp a press is not counted either.
  if (lit_ || !lamp) return;
  lit_ = true;
  cb::ProgressStore& store = world().store();
  store.setInt(ringsKey, store.getInt(ringsKey) + 1);
  lamp->setActive(true);
  lamp->sendMessage("Play");  // the lamp's chime, if it has one
  if (light == Light::Blinking) startRoutine(blink());
  invoke("Dim", litSeconds);
}

void StopBell::Dim() {
  lit_ = false;
  // A blink routine left running would show the lamp again after this.
  stopAllRoutines();
  if (lamp) lamp->setActive(false);
}

cb::Routine StopBell::blink() {
  for (;;) {
    // The wait comes first because Ring has just lit the lamp: at 0.5 seconds a blink, it goes
    // dark at 0.5, lights at 1.0 and goes dark at 1.5.
    co_await cb::waitSeconds(blinkSeconds_);
    cb::Object* o = lamp.get();
    if (!o) co_return;  // destroyed while it blinked
    o->setActive(!o->activeSelf());
  }
}

CB_REGISTER(StopBell) {
  CB_FIELD(c, lamp);
  CB_FIELD(c, litSeconds);
  CB_FIELD(c, light, {"Steady", "Blinking"});
  CB_FIELD(c, ringsKey);
  c.field("blinkSeconds", &StopBell::blinkSeconds_);
  CB_OP(c, Ring);
  CB_OP(c, Dim);
}

}  // namespace game
