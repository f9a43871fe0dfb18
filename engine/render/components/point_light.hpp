#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace cb {

/// A light at its object's position that lights what lies within `range`, fading to nothing
/// at its edge: all round, or in a cone along its object's forward (`spotAngle` above 0). The
/// nearest few to the camera light the picture. Street lamps and headlights shine by night:
/// with `atNight` set, the environment's nightLights scales it.
class PointLight : public Behaviour {
 public:
  Color color{1.0f, 0.86f, 0.62f, 1};
  float intensity = 1;
  float range = 12;  // metres
  /// Half the cone's opening in degrees; 0 lights all round.
  float spotAngle = 0;
  bool atNight = true;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace cb
