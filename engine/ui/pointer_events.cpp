/*
 * Each event runs its click list first, then the listeners, which also get the event data.
 */
#include "engine/ui/pointer_events.hpp"

#include "engine/core/register.hpp"

namespace cb {

void PointerEvents::pointerDown(const PointerData& e) {
  ++held_;
  invokeAll(onPointerDown);
  downListeners(e);
}

void PointerEvents::drag(const PointerData& e) {
  invokeAll(onDrag);
  dragListeners(e);
}

void PointerEvents::pointerUp(const PointerData& e) {
  // Stops at zero, since onDisable may have cleared the count while a pointer was down.
  if (held_ > 0) --held_;
  invokeAll(onPointerUp);
  upListeners(e);
}

void PointerEvents::onDisable() {
  // Two held pointers still give a single run of the list.
  if (held_ == 0) return;
  held_ = 0;
  invokeAll(onPointerUp);
}

CB_REGISTER(PointerEvents) {
  CB_FIELD(c, onPointerDown);
  CB_FIELD(c, onPointerUp);
  CB_FIELD(c, onDrag);
}

}  // namespace cb
