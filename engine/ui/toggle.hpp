#pragma once

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/calls.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/listeners.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace cb {

/// An on/off switch flipped by a click; `graphic` (a tick mark) is drawn while it is on.
/// A change runs `onValueChanged` (entries without an argument get the new state) and the
/// listeners.
class Toggle : public Behaviour, public PointerHandler {
 public:
  bool interactable = true;
  Ref<Graphic> graphic;
  std::vector<Call> onValueChanged;

  Listeners<bool> valueListeners;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);

  void awake() override;
  void click(const PointerData& e) override;

 private:
  CB_REGISTER_FRIEND(Toggle);
  void updateVisuals();

  bool isOn_ = false;
};

}  // namespace cb
