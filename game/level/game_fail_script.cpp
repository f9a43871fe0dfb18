/*
 * Leaves a failed level by replaying it or going to the main menu; both paths request an
 * interstitial and restore the time scale before loading.
 */
#include "game/level/game_fail_script.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/level/level_ads.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/scene_objects.hpp"

namespace game {

void GameFailScript::RestartButtonClicked() {
  world().time().setTimeScale(1);
  showInterstitial(world(), placements::kRestartLevel);
  playClick(world());
  // The active scene's own build number serves whichever level is being played.
  world().scenes().loadScene(world().scenes().activeBuildIndex());
}

void GameFailScript::HomeButtonClicked() {
  showInterstitial(world(), placements::kLeaveLevel);
  playClick(world());
  world().time().setTimeScale(1);
  world().scenes().loadScene(scenes::MainMenu);
}

CB_REGISTER(GameFailScript) {
  CB_OP(c, RestartButtonClicked);
  CB_OP(c, HomeButtonClicked);
}

}  // namespace game
