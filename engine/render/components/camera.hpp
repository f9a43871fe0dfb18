#pragma once

#include <optional>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace cb {

/// A perspective camera looking along its object's forward (+Z), +X to the right of the
/// picture and +Y up.
class Camera : public Behaviour {
 public:
  /// Vertical field of view in degrees; drawn within 1..179.
  float fieldOfView = 60;
  float nearClip = 0.3f;
  float farClip = 1000;
  Color clearColor{0.55f, 0.72f, 0.9f, 1};
  /// A main camera is what game code means by "the main camera"; the tag "MainCamera" makes
  /// one too.
  bool main = false;
  /// Of the enabled cameras, the one with the highest depth is drawn.
  float depth = 0;

  bool isMain() const;
  /// The first enabled main camera of the world, else null.
  static Camera* findMain(World& world);

  /// World to eye space, OpenGL style (looking down -Z).
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix(float aspect) const;
  /// Where a world point lands on a screen of `screenSize` pixels (top-left origin), and its
  /// distance in front of the camera; nothing for a point behind it.
  std::optional<Vec3> worldToScreenPoint(Vec3 worldPoint, Vec2 screenSize) const;

  void onEnable() override;
  void onDisable() override;
};

/// The view matrix of an eye at `position` with rotation `rotation`, forward +Z.
Mat4 viewFrom(Vec3 position, Quat rotation);

}  // namespace cb
