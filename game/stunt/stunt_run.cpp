/*
 * Finds the scene objects the stunt triggers act on, the level controller and the main camera;
 * stopFollowing does nothing when there is no main camera or it has no follower.
 */
#include "game/stunt/stunt_run.hpp"

#include "engine/core/world.hpp"
#include "engine/render/components/camera.hpp"
#include "game/level/gameplay_script.hpp"
#include "platform/vehicle/vehicle_camera.hpp"

namespace game {

GameplayScript* firstLevelController(cb::World& world) {
  return world.scene().findObjectOfType<GameplayScript>();
}

void stopFollowing(cb::World& world) {
  const cb::Camera* camera = cb::Camera::findMain(world);
  if (cb::VehicleCamera* follow =
          camera ? camera->object().getComponent<cb::VehicleCamera>() : nullptr)
    follow->target = nullptr;
}

}  // namespace game
