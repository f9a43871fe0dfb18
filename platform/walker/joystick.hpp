#pragma once

#include <string>
#include <string_view>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace cb {

class Widget;

/// An on-screen stick on a widget with a raycast graphic. A finger pressed on it drags the
/// knob within `radius` of the centre; the stick's value is the knob's offset over the radius
/// (x right, y up, length at most 1) and goes back to 0 when the finger lifts or the stick is
/// hidden. Every frame, and at once on each move, the value is written to the store under
/// `storeKeyX` and `storeKeyY` and reported as the virtual axes `axisX` and `axisY`; an empty
/// name skips that output.
class Joystick : public Behaviour, public PointerHandler {
 public:
  static constexpr std::string_view kStoreKeyX = "JoyStickValX";
  static constexpr std::string_view kStoreKeyY = "JoyStickValY";

  /// The knob: a child widget anchored at this widget's centre.
  Ref<Widget> knob;
  /// Canvas units the knob may travel; 0 takes half the widget's shorter side.
  float radius = 0;
  std::string storeKeyX{kStoreKeyX};
  std::string storeKeyY{kStoreKeyY};
  std::string axisX;
  std::string axisY;

  Vec2 value() const { return value_; }
  /// The value's x for "Horizontal", its y for "Vertical", 0 for any other name.
  float axis(std::string_view name) const;
  bool held() const { return finger_ >= 0; }

  void pointerDown(const PointerData& e) override;
  void drag(const PointerData& e) override;
  void pointerUp(const PointerData& e) override;
  void update() override { report(); }
  void onDisable() override { release(); }

 private:
  void follow(Vec2 screenPoint);
  void release();
  void report();
  void placeKnob(Vec2 offset);

  Vec2 value_;
  int finger_ = -1;
};

/// The look-around stick: reports its value as the axes "Horizontal" and "Vertical" and
/// leaves the store alone.
class LookJoystick : public Joystick {
 public:
  LookJoystick();
};

}  // namespace cb
