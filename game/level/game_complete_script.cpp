/*
 * Leaves a finished level, either for the next one or for the main menu, and puts the time scale
 * back to 1 before the scene changes.
 */
#include "game/level/game_complete_script.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/level/level_ads.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/scene_objects.hpp"
#include "game/state/store_keys.hpp"

namespace game {

void GameCompleteScript::NextButtonClicked() {
  playClick(world());
  world().time().setTimeScale(1);
  const int next = following(read(world().store(), keys::CurrentLevel, 1));
  // Stored before the choice below, so the number is saved even when it lies past the last level
  // and the menu opens.
  write(world().store(), keys::CurrentLevel, next);
  if (next > scenes::kLevelCount)
    world().scenes().loadScene(scenes::MainMenu);
  else
    world().scenes().loadScene(scenes::level(next));
}

void GameCompleteScript::HomeButtonClicked() {
  playClick(world());
  showInterstitial(world(), placements::kLeaveLevel);
  world().time().setTimeScale(1);
  world().scenes().loadScene(scenes::MainMenu);
}

CB_REGISTER(GameCompleteScript) {
  CB_OP(c, NextButtonClicked);
  CB_OP(c, HomeButtonClicked);
}

}  // namespace game
