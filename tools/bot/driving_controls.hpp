#pragma once

#include "engine/core/handle.hpp"
#include "tools/bot/fingers.hpp"

namespace cb {
class Object;
}  // namespace cb

namespace bot {

class SceneIndex;

/// The driving screen's pedals and left and right buttons, found by what their presses send
/// to the bus (SetRaceInput and SetSteerInput with the sign of the way), held with a finger.
class DrivingControls {
 public:
  DrivingControls(SceneIndex& scene, Fingers& fingers) : scene_(scene), fingers_(fingers) {}

  /// Whether both pedals are on screen now.
  bool shown();
  /// 1 the forward pedal, −1 the reverse pedal, 0 neither.
  void pedal(int way);
  /// 1 the right button, −1 the left one, 0 neither.
  void steer(int way);
  void release();

 private:
  struct Held {
    int way = 0;
    cb::Ref<cb::Object> widget;
  };
  /// Keeps one finger on the widget for `way`, moving it when the way changes.
  void hold(Held& held, Fingers::Role role, const char* op, int way);

  SceneIndex& scene_;
  Fingers& fingers_;
  Held pedal_, steer_;
};

}  // namespace bot
