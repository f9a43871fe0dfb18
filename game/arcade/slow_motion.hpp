#pragma once

#include "engine/core/behaviour.hpp"

namespace game {

/// While active, the game runs at half speed; a paused game stays paused.
class slowmotiontest : public cb::Behaviour {
 public:
  static constexpr float kSlowScale = 0.5f;

  void start() override;
  void update() override;
};

/// Slows its object's animator down.
class testanimator : public cb::Behaviour {
 public:
  static constexpr float kSpeed = 0.15f;

  void start() override;
};

/// Spins its object about its own z axis at 1000 degrees per second of game time: a
/// spinner on a button or an overlay.
class buttonRotate : public cb::Behaviour {
 public:
  static constexpr float kSpeed = 1000;

  void update() override;
};

}  // namespace game
