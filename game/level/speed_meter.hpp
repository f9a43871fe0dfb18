#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/text.hpp"

namespace game {

/// The bus's speed as a number and a needle, from "BusSpeed".
class SpeedMeter : public cb::Behaviour {
 public:
  /// The displayed speed, never below 0.
  float BusSpeed = 0;
  /// Displayed speed at which the needle reaches half of maxAngle.
  float maxSpeed = 100;
  /// Degrees.
  float maxAngle = -160;
  float finalAngle = 0;
  cb::Ref<cb::Text> busSpeedText;
  /// Turned about its own z axis.
  cb::Ref<cb::Object> needle;

  void update() override;
};

}  // namespace game
