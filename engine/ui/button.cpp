/*
 * Counts the pointers holding the button and derives its tint and scale from that count and
 * `interactable`.
 */
#include "engine/ui/button.hpp"

#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/ui/widget.hpp"

namespace cb {

Graphic* Button::target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return object().getComponent<Graphic>();
}

void Button::applyLook() {
  // Records the state being shown, so lateUpdate() can notice a direct change of `interactable`.
  lookInteractable_ = interactable;
  const bool down = interactable && pressed();
  if (Graphic* g = target())
    g->setTint(!interactable ? disabledColor : down ? pressedColor : normalColor);
  if (Widget* w = object().getComponent<Widget>()) w->setLookScale(down ? pressedScale : 1);
}

void Button::onEnable() { applyLook(); }

void Button::onDisable() {
  // Drops pointers still held, so the button does not come back pressed when enabled again.
  pressedBy_ = 0;
  applyLook();
}

// Game code may switch `interactable` directly; the look catches up before drawing.
void Button::lateUpdate() {
  if (lookInteractable_ != interactable) applyLook();
}

void Button::pointerDown(const PointerData&) {
  if (!interactable) return;
  ++pressedBy_;
  applyLook();
}

void Button::pointerUp(const PointerData&) {
  // `interactable` is not tested, so a press made before it was switched off is still counted
  // down. The zero test ignores a release whose press was never counted or was dropped by
  // onDisable().
  if (pressedBy_ == 0) return;
  --pressedBy_;
  applyLook();
}

void Button::click(const PointerData&) {
  if (!interactable) return;
  invokeAll(onClick);
  clickListeners();
}

CB_REGISTER(Button) {
  CB_FIELD(c, interactable);
  CB_FIELD(c, targetGraphic);
  CB_FIELD(c, normalColor);
  CB_FIELD(c, pressedColor);
  CB_FIELD(c, disabledColor);
  CB_FIELD(c, pressedScale);
  CB_FIELD(c, onClick);
}

}  // namespace cb
