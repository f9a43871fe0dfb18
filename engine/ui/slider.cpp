/*
 * Turns a pointer's place along the rectangle into a value. Presses and drags both go through
 * follow() to setValue(), which limits the value, stores it, moves the visuals and only then tells
 * the callbacks.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/register.hpp"
#include "engine/ui/value_calls.hpp"
#include "engine/ui/widget.hpp"

namespace cb {

float Slider::limit(float v) const {
  // Sorting the limits keeps std::clamp valid when minValue is above maxValue, which makes a
  // reversed slider.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN would pass through the clamp and never compare equal in setValue().
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  const float range = maxValue - minValue;
  // Equal limits would divide by zero. A reversed range still works: 7.5 between 10 and 0 gives
  // 0.25.
  return std::abs(range) < 1e-12f ? 0 : clamp01((value_ - minValue) / range);
}

void Slider::setValue(float v) {
  v = limit(v);
  // Stops a callback that sets the same value again from looping.
  if (v == value_) return;
  value_ = v;
  updateVisuals();
  invokeWithValue(onValueChanged, Arg{value_});
  valueListeners(value_);
}

void Slider::awake() {
  // The registered field writes value_ directly, so it is limited here, without running callbacks.
  value_ = limit(value_);
  updateVisuals();
}

void Slider::updateVisuals() {
  const float t = normalizedValue();
  if (Widget* fill = fillRect.get()) {
    fill->anchorMin.x = 0;
    fill->anchorMax.x = t;
  }
  if (Widget* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

void Slider::follow(const PointerData& e) {
  if (!interactable) return;
  const Frame f = layout::of(object());
  // Undoing the screen transform lets the x axis run along the slider however it is placed.
  const auto inv = f.toScreen.inverse();
  const float width = f.rect.size().x;
  if (!inv || width <= 0) return;
  const float t = clamp01((inv->apply(e.position).x - f.rect.min.x) / width);
  setValue(lerp(minValue, maxValue, t));
}

void Slider::pointerDown(const PointerData& e) { follow(e); }
void Slider::drag(const PointerData& e) { follow(e); }

CB_REGISTER(Slider) {
  CB_FIELD(c, minValue);
  CB_FIELD(c, maxValue);
  CB_FIELD(c, wholeNumbers);
  CB_FIELD(c, interactable);
  CB_FIELD(c, fillRect);
  CB_FIELD(c, handleRect);
  CB_FIELD(c, onValueChanged);
  c.field("value", &Slider::value_);
}

}  // namespace cb
