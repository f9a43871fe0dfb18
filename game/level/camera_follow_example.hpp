#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "platform/walker/joystick.hpp"

namespace game {

/// Turns the camera's pivot (this object's parent) with the look-around stick.
class CameraFollowExample : public cb::Behaviour {
 public:
  cb::Ref<cb::Joystick> RotateJoystick;
  /// Degrees per second at full stick.
  float RotationSpeed = 10;
  cb::Ref<cb::Object> _parentTransformCache;

  void start() override;
  void update() override;
};

}  // namespace game
