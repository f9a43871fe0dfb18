/*
 * Pauses and resumes a car's PathFollower, looked up on each call, so callers need not keep a
 * pointer to it.
 */
#include "game/missions/traffic_paths.hpp"

#include "engine/core/object.hpp"
#include "platform/paths/path_follower.hpp"

namespace game {

void holdOnPath(cb::Object& car) {
  if (auto* follower = car.getComponent<cb::PathFollower>()) follower->Pause(0);
}

void driveOnPath(cb::Object& car) {
  if (auto* follower = car.getComponent<cb::PathFollower>()) follower->Resume();
}

}  // namespace game
