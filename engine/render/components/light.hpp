#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace cb {

/// The sun: a directional light shining along its object's forward, with shadows.
class Light : public Behaviour {
 public:
  Color color{1.0f, 0.95f, 0.86f, 1};
  float intensity = 0.75f;
  bool shadows = true;
  /// 0: shadows not drawn; 1: shadowed ground gets ambient light only.
  float shadowStrength = 0.7f;
  /// Metres from the camera that the shadow map covers.
  float shadowDistance = 70;

  void onEnable() override;
  void onDisable() override;
};

/// The sky, ambient light and fog of a scene.
struct Environment {
  Color skyColor{0.38f, 0.6f, 0.9f, 1};
  /// Ambient light from above and from below, blended by the surface's slope.
  Color ambientSky{0.56f, 0.61f, 0.7f, 1};
  Color ambientGround{0.4f, 0.37f, 0.33f, 1};
  float ambientIntensity = 1;
  bool fog = true;
  Color fogColor{0.76f, 0.84f, 0.92f, 1};
  /// Linear fog between these distances from the camera, in metres.
  float fogStart = 60;
  float fogEnd = 350;
  /// 0 by day to 1 at night: how much the lights that shine by night shine (street lamps,
  /// headlights, lit windows).
  float nightLights = 0;
  /// 0 dry to 1 soaked: the ground darkens and mirrors the sky and the lights in streaks.
  float wetness = 0;
  /// 0 none to 1 a downpour: falling streaks around the camera.
  float rain = 0;
};

/// A scene's environment as a component; without one the defaults hold.
class RenderSettings : public Behaviour, public Environment {
 public:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace cb
