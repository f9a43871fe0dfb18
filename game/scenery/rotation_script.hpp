#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace game {

/// Turns its object about the world axes at `speed` × `RotateFactor` degrees per second of
/// game time, each axis on its own.
class RotationScript : public cb::Behaviour {
 public:
  float speed = 50;
  cb::Vec3 RotateFactor;

  void update() override;
};

/// Turns its object about its own up axis at 30 degrees per second of game time.
class BusRotation : public cb::Behaviour {
 public:
  static constexpr float kSpeed = 30;

  void update() override;
};

}  // namespace game
