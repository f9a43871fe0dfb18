#pragma once

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/calls.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/listeners.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace cb {

template <class C>
class ClassBuilder;
class Widget;

/// A value between `minValue` and `maxValue`, set by pressing or dragging along the slider's
/// rectangle from left (min) to right (max). The fill widget's right anchor and the handle's
/// anchors follow the value. A change runs `onValueChanged` (entries without an argument get
/// the new value) and the listeners.
class Slider : public Behaviour, public PointerHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  Ref<Widget> fillRect;
  Ref<Widget> handleRect;
  std::vector<Call> onValueChanged;

  Listeners<float> valueListeners;

  float value() const { return value_; }
  /// Clamps (and rounds for whole numbers); tells the listeners when the value changes.
  void setValue(float v);
  /// 0 at minValue, 1 at maxValue.
  float normalizedValue() const;

  void awake() override;
  void pointerDown(const PointerData& e) override;
  void drag(const PointerData& e) override;

 private:
  CB_REGISTER_FRIEND(Slider);
  float limit(float v) const;
  void follow(const PointerData& e);
  void updateVisuals();

  float value_ = 0;
};

}  // namespace cb
