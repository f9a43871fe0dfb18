#pragma once

#include "engine/core/behaviour.hpp"

namespace game {

/// Turns its object about its own axes at `m_Speed` degrees per second of game time. The car
/// screen's display stand (`car`) spins faster while the nitro button is held.
class AutoRotate : public cb::Behaviour {
 public:
  static constexpr float kStandSpeed = 30;
  static constexpr float kNitroSpeed = 90;

  float m_Speed = kStandSpeed;
  bool x = false;
  bool y = false;
  bool z = false;
  /// The arcade car stand: its speed follows the nitro button from the next frame on.
  bool car = false;

  void update() override;
};

}  // namespace game
