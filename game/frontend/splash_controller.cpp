/*
 * Sets the sleep timeout on start and leaves it set, then a routine asks for the main menu after
 * three seconds.
 */
#include "game/frontend/splash_controller.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/state/scene_names.hpp"

namespace game {

void SplashController::start() {
  world().app().setSleepTimeout(cb::AppServices::SleepTimeout::NeverSleep);
  startRoutine(wait());
}

cb::Routine SplashController::wait() {
  co_await cb::waitSeconds(3);
  world().scenes().loadSceneAsync(scenes::MainMenu);
}

CB_REGISTER(SplashController) {}

}  // namespace game
