/*
 * Records the pressed button's index in GameConstants, not in the progress store, before it asks
 * for the garage; back goes to the main menu and leaves that index alone.
 */
#include "game/frontend/environment_handler.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/state/game_constants.hpp"
#include "game/state/scene_names.hpp"

namespace game {

void EnvironmentHandler::EnvironmentButtonClicked(int index) {
  GameConstants::enviormentNo = index;
  world().scenes().loadScene(scenes::BusSelection);
}

void EnvironmentHandler::BackButtonClicked() { world().scenes().loadScene(scenes::MainMenu); }

CB_REGISTER(EnvironmentHandler) {
  CB_OP(c, EnvironmentButtonClicked);
  CB_OP(c, BackButtonClicked);
}

}  // namespace game
