/*
 * Looks up the object "Levels" by name on start, replacing any reference the scene wired, and logs
 * an error if none exists.
 */
#include "game/frontend/level_manager_script.hpp"

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"

namespace game {

void LevelManagerScript::start() {
  LevelParent = world().scene().find("Levels");
  if (!LevelParent) cb::logError("'", object().path(), "': the scene has no object 'Levels'");
}

CB_REGISTER(LevelManagerScript) {
  CB_FIELD(c, LevelParent);
  CB_FIELD(c, LevelText);
}

}  // namespace game
