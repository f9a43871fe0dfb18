#pragma once

#include <array>
#include <optional>

#include "engine/core/input.hpp"
#include "engine/core/math.hpp"

namespace cb {
class Object;
class World;
}  // namespace cb

namespace bot {

/// The bot's hands on the touch screen: every touch goes into the world's input queue, as a
/// finger on the glass would, and nowhere else. Each role has a finger of its own so that the
/// pedal, the steering and a tap can be held at once.
class Fingers {
 public:
  enum Role { kPedal, kSteer, kStick, kTap, kRoleCount };

  explicit Fingers(cb::World& world) : world_(world) {}

  /// Puts the finger down at `point`, or slides it there when it is already down.
  void touch(Role role, cb::Vec2 point);
  void lift(Role role);
  bool isDown(Role role) const { return down_[role].has_value(); }
  /// Where the finger is, when it is down.
  std::optional<cb::Vec2> where(Role role) const { return down_[role]; }

  /// The screen centre of a shown widget that a finger there would reach, or nothing.
  std::optional<cb::Vec2> centreOf(const cb::Object& widget) const;
  /// Presses the widget now; the finger comes up by itself at the next frame's `beforeFrame`.
  bool tap(const cb::Object& widget);
  /// Lifts a tapping finger that went down in an earlier frame. Call once before each frame.
  void beforeFrame();
  void liftAll();

 private:
  static int idOf(Role role) { return role; }

  cb::World& world_;
  std::array<std::optional<cb::Vec2>, kRoleCount> down_{};
  int tapFrames_ = 0;  // frames until the tapping finger is free again
};

}  // namespace bot
