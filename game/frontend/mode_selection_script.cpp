/*
 * The two mode buttons store their choice before showing the loading panel, and a routine then
 * loads the next scene. Free driving goes straight to its scene after half a second, while the
 * numbered levels pass through the level list first. Back waits three seconds and leaves the
 * stored mode unchanged.
 */
#include "game/frontend/mode_selection_script.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/frontend/wiring.hpp"
#include "game/state/button_click.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/store_keys.hpp"

namespace game {

namespace {
constexpr float kModeWait = 0.5f, kBackWait = 3;
}

void ModeSelectionScript::cityStuntMode() {
  playButtonClick(world());
  write(world().store(), keys::SelectedMode, static_cast<int>(Mode::FreeDriving));
  showLoading();
  startRoutine(WaitForCity());
}

void ModeSelectionScript::StuntMode() {
  playButtonClick(world());
  write(world().store(), keys::SelectedMode, static_cast<int>(Mode::Levels));
  showLoading();
  startRoutine(WaitForStunt());
}

void ModeSelectionScript::backbuttonclicked() {
  playButtonClick(world());
  showLoading();
  startRoutine(WaitForBack());
}

// The inherited update advances the bar only while check is set; showing the panel alone would
// leave the bar standing still.
void ModeSelectionScript::showLoading() {
  setShown(Loading, true);
  check = true;
}

cb::Routine ModeSelectionScript::WaitForCity() {
  co_await cb::waitSeconds(kModeWait);
  world().scenes().loadSceneAsync(scenes::CityStuntMode);
}

cb::Routine ModeSelectionScript::WaitForStunt() {
  co_await cb::waitSeconds(kModeWait);
  world().scenes().loadSceneAsync(scenes::LevelSelection);
}

cb::Routine ModeSelectionScript::WaitForBack() {
  co_await cb::waitSeconds(kBackWait);
  world().scenes().loadSceneAsync(scenes::MainMenu);
}

CB_REGISTER(ModeSelectionScript) {
  CB_FIELD(c, Loading);
  describeLoadingBar(c);
  CB_OP(c, cityStuntMode);
  CB_OP(c, StuntMode);
  CB_OP(c, backbuttonclicked);
}

}  // namespace game
