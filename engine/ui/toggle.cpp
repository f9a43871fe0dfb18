/*
 * Clicks and code both change the state through setIsOn(), which updates the graphic before any
 * callback runs.
 */
#include "engine/ui/toggle.hpp"

#include "engine/core/register.hpp"
#include "engine/ui/value_calls.hpp"

namespace cb {

void Toggle::setIsOn(bool on) {
  // An unchanged state runs no callbacks, so one that sets the same state cannot loop.
  if (on == isOn_) return;
  isOn_ = on;
  updateVisuals();
  invokeWithValue(onValueChanged, Arg{isOn_});
  valueListeners(isOn_);
}

void Toggle::updateVisuals() {
  if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

// Shows the loaded state without reporting a change.
void Toggle::awake() { updateVisuals(); }

void Toggle::click(const PointerData&) {
  if (interactable) setIsOn(!isOn_);
}

CB_REGISTER(Toggle) {
  CB_FIELD(c, interactable);
  CB_FIELD(c, graphic);
  CB_FIELD(c, onValueChanged);
  c.field("isOn", &Toggle::isOn_);
}

}  // namespace cb
