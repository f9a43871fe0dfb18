/*
 * Finds the parent at start, then turns it on update by the stick's two axes.
 */
#include "game/level/camera_follow_example.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"

namespace game {

void CameraFollowExample::start() { _parentTransformCache = object().parent(); }

void CameraFollowExample::update() {
  const cb::Joystick* stick = RotateJoystick.get();
  cb::Object* pivot = _parentTransformCache.get();
  if (!stick || !pivot) return;
  const float turn = RotationSpeed * world().time().deltaTime();
  // Yaw about the world axis and pitch about the pivot's own keep mixed turns from building up
  // roll.
  pivot->transform().rotate({0, stick->axis("Horizontal") * turn, 0}, cb::Space::World);
  pivot->transform().rotate({-stick->axis("Vertical") * turn, 0, 0}, cb::Space::Self);
}

CB_REGISTER(CameraFollowExample) {
  CB_FIELD(c, RotateJoystick);
  CB_FIELD(c, RotationSpeed);
}

}  // namespace game
