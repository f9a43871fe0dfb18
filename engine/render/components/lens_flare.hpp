#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace cb {

/// A bright sprite at its object's position, drawn additively while enabled: police lights,
/// headlights, lamps.
class LensFlare : public Behaviour {
 public:
  Color color = Color::white();
  float brightness = 1;
  /// Width of the sprite in metres at brightness 1.
  float size = 1;
  /// Shines as much as the environment's nightLights, as a lamp's glow does.
  bool atNight = false;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace cb
