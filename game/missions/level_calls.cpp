/*
 * Finds the scene's level controller for a mission and passes a win on to it, unless there is none
 * or the level has already ended.
 */
#include "game/missions/level_calls.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "game/level/gameplay_script.hpp"

namespace game {

GameplayScript* levelController(const cb::Behaviour& caller) {
  return caller.object().scene().findObjectOfType<GameplayScript>();
}

void completeLevel(const cb::Behaviour& caller) {
  GameplayScript* level = levelController(caller);
  if (!level) {
    cb::logError("'", caller.object().path(), "': no level controller in the scene to complete");
    return;
  }
  // The flag is static, so it belongs to no single controller.
  if (GameplayScript::isGameComplete) {
    cb::logInfo("'", caller.object().path(), "': the level has already ended");
    return;
  }
  level->ShowGameComplete();
}

}  // namespace game
