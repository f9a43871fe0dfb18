#pragma once

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/calls.hpp"
#include "engine/ui/listeners.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace cb {

/// Click lists and listeners for a widget's raw pointer events: hold-to-drive pedals (down
/// sends 1, up sends 0) and the steering wheel (press, drag, release with the touch).
class PointerEvents : public Behaviour, public PointerHandler {
 public:
  std::vector<Call> onPointerDown;
  std::vector<Call> onPointerUp;
  std::vector<Call> onDrag;

  Listeners<const PointerData&> downListeners;
  Listeners<const PointerData&> upListeners;
  Listeners<const PointerData&> dragListeners;

  /// Pointers down on this widget now.
  int heldCount() const { return held_; }

  void pointerDown(const PointerData& e) override;
  void drag(const PointerData& e) override;
  void pointerUp(const PointerData& e) override;
  /// Hidden while held, it lets go: its up list runs once.
  void onDisable() override;

 private:
  int held_ = 0;
};

}  // namespace cb
