#pragma once

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/calls.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/listeners.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace cb {

/// A clickable widget. A click runs the scene's `onClick` list, then the listeners added at
/// run time. While pressed the button shrinks to `pressedScale` and its target graphic is
/// tinted `pressedColor`; a button that is not interactable is tinted `disabledColor` and
/// swallows pointers without clicking.
class Button : public Behaviour, public PointerHandler {
 public:
  bool interactable = true;
  /// Tinted by the button's state; the graphic on the button's own object when not set.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.95f;
  std::vector<Call> onClick;

  Listeners<> clickListeners;

  bool pressed() const { return pressedBy_ > 0; }

  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;
  void pointerDown(const PointerData& e) override;
  void pointerUp(const PointerData& e) override;
  void click(const PointerData& e) override;

 private:
  void applyLook();
  Graphic* target() const;

  int pressedBy_ = 0;
  bool lookInteractable_ = true;
};

}  // namespace cb
