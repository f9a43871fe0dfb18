/*
 * Registers the inherited bar fields, including the speed and progress.
 */
#include "game/frontend/loading_screen.hpp"

namespace game {

CB_REGISTER(LoadingScreen) { describeLoadingBar(c); }

}  // namespace game
