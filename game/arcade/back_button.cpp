/*
 * Loads the scene numbered kBootBuildNumber at once when go_back runs, with no loading overlay.
 */
#include "game/arcade/back_button.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/state/scene_names.hpp"

namespace game {

void backbtn::go_back() { world().scenes().loadScene(scenes::kBootBuildNumber); }

CB_REGISTER(backbtn) { CB_OP(c, go_back); }

}  // namespace game
