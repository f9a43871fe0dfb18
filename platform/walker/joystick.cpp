/*
 * Turns one finger's drag into a stick value and publishes it to the store and the virtual axes. A
 * press claims the stick through finger_, and that finger's moves go through follow(), which sets
 * the value, the knob and the outputs together. Lifting the finger or disabling the stick goes
 * through release(), which does the same with zero.
 */
#include "platform/walker/joystick.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/widget.hpp"

namespace cb {

float Joystick::axis(std::string_view name) const {
  if (name == "Horizontal") return value_.x;
  if (name == "Vertical") return value_.y;
  return 0;
}

void Joystick::pointerDown(const PointerData& e) {
  if (held()) return;  // one finger steers; others on the stick are ignored
  finger_ = e.pointerId;
  follow(e.position);
}

void Joystick::drag(const PointerData& e) {
  if (e.pointerId == finger_) follow(e.position);
}

void Joystick::pointerUp(const PointerData& e) {
  if (e.pointerId == finger_) release();
}

void Joystick::follow(Vec2 screenPoint) {
  const Widget* base = object().getComponent<Widget>();
  if (!base) {
    logError("Joystick on '", object().path(), "': no widget to drag on");
    // Gives the finger up again, so held() is false and a later press can try anew.
    finger_ = -1;
    return;
  }
  const auto local = base->screenToLocal(screenPoint);
  if (!local) return;  // squashed to nothing: nowhere to drag
  const Frame frame = base->frame();
  const Vec2 size = frame.rect.size();
  const float reach = radius > 0 ? radius : std::min(size.x, size.y) * 0.5f;
  if (reach <= 0) return;
  Vec2 offset = *local - frame.rect.center();
  const float length = offset.length();
  // Beyond the reach only the direction counts: with reach 50, an offset of (60, 80) becomes (30,
  // 40) and the value (0.6, 0.8).
  if (length > reach) offset = offset * (reach / length);
  value_ = offset / reach;
  placeKnob(offset);
  report();
}

void Joystick::release() {
  finger_ = -1;
  // Zeroed before report(), so readers get a centred stick instead of keeping the last push.
  value_ = {};
  placeKnob({});
  report();
}

void Joystick::placeKnob(Vec2 offset) {
  if (Widget* k = knob.get()) k->anchoredPosition = offset;
}

void Joystick::report() {
  if (!storeKeyX.empty()) world().store().setFrameFloat(storeKeyX, value_.x);
  if (!storeKeyY.empty()) world().store().setFrameFloat(storeKeyY, value_.y);
  if (!axisX.empty()) world().input().setVirtualAxis(axisX, value_.x);
  if (!axisY.empty()) world().input().setVirtualAxis(axisY, value_.y);
}

// The base class fills in the store keys that WalkingCharacter reads; left set, looking around
// would also make the character walk.
LookJoystick::LookJoystick() {
  storeKeyX.clear();
  storeKeyY.clear();
  axisX = "Horizontal";
  axisY = "Vertical";
}

CB_REGISTER(Joystick) {
  CB_FIELD(c, knob);
  CB_FIELD(c, radius);
  CB_FIELD(c, storeKeyX);
  CB_FIELD(c, storeKeyY);
  CB_FIELD(c, axisX);
  CB_FIELD(c, axisY);
}

CB_REGISTER(LookJoystick) { c.base<Joystick>(); }

}  // namespace cb
