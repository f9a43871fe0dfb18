/*
 * Start turns the stored totalLevels into shown and hidden locks, and a press stores CurrentLevel
 * before any waiting begins. Two waits then follow each other: WaitforBusSelection picks the mode,
 * and one of two further routines loads the scene. The level number travels between them through
 * the progress store, not as an argument, so the value stored when the load begins decides the
 * level.
 */
#include "game/frontend/level_selection_script.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/frontend/drive_mode.hpp"
#include "game/frontend/wiring.hpp"
#include "game/state/button_click.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/store_keys.hpp"

namespace game {

namespace {
constexpr float kChoiceWait = 1, kLoadWait = 0.5f, kBackWait = 2.5f;
}

void LevelSelectionScript::start() {
  reportUnwired(*this);
  world().time().setTimeScale(1);
  locks.assign(scenes::kLevelCount, nullptr);
  int unlocked = read(world().store(), keys::totalLevels, 1);
  // Without this floor a stored -1 would become a huge size_t below and open every lock.
  if (unlocked < 1) {
    cb::logError("stored totalLevels ", unlocked, " is below 1; level 1 stays unlocked");
    unlocked = 1;
  }
  selectedLevel = unlocked - 1;
  // Preselects the highest unlocked level, so LoadBusSelection has a level to load even when no
  // level button was pressed.
  write(world().store(), keys::CurrentLevel, unlocked);

  const cb::Object* parent = world().scene().find("Locks");
  const std::size_t found = parent ? std::min(parent->childCount(), locks.size()) : 0;
  if (found < locks.size())
    cb::logError("'", object().path(), "': 'Locks' has ", found, " of the ", locks.size(),
                 " level locks; the missing levels show no lock");
  for (std::size_t i = 0; i < found; ++i) locks[i] = parent->child(i);
  // All locks are shown first and the open ones hidden after: with 3 unlocked, locks 0 to 2 go and
  // the rest stay. Slots beyond the children found remain null.
  for (const cb::Ref<cb::Object>& lock : locks) setShown(lock, true);
  const std::size_t open = std::min(static_cast<std::size_t>(unlocked), locks.size());
  for (std::size_t i = 0; i < open; ++i) setShown(locks[i], false);
}

void LevelSelectionScript::LevelButtonClicked(int level) {
  playButtonClick(world());
  write(world().store(), keys::CurrentLevel, level + 1);
  showLoading();
  startRoutine(WaitforBusSelection());
  cb::logInfo("Currentr Level is ", read(world().store(), keys::CurrentLevel));
}

void LevelSelectionScript::BackButtonClicked() {
  playButtonClick(world());
  showLoading();
  startRoutine(WaitforBack());
}

void LevelSelectionScript::SelectButtonClicked() { playButtonClick(world()); }

void LevelSelectionScript::LoadBusSelection() { startRoutine(WaitforBusSelection()); }

void LevelSelectionScript::showLoading() {
  setShown(Loading, true);
  check = true;
}

// The mode is read after this wait, not at the press. Adding the next routine's 0.5 seconds,
// loading starts about 1.5 seconds after the press.
cb::Routine LevelSelectionScript::WaitforBusSelection() {
  co_await cb::waitSeconds(kChoiceWait);
  if (chosenDriveMode(world().store()) == Mode::Levels)
    startRoutine(Waitforloadlevel());
  else
    startRoutine(WaitforLoadScene());
}

cb::Routine LevelSelectionScript::Waitforloadlevel() {
  co_await cb::waitSeconds(kLoadWait);
  world().scenes().loadSceneAsync(scenes::level(read(world().store(), keys::CurrentLevel)));
}

cb::Routine LevelSelectionScript::WaitforLoadScene() {
  co_await cb::waitSeconds(kLoadWait);
  world().scenes().loadSceneAsync(scenes::CityStuntMode);
}

cb::Routine LevelSelectionScript::WaitforBack() {
  co_await cb::waitSeconds(kBackWait);
  world().scenes().loadSceneAsync(scenes::ModeSelection);
}

CB_REGISTER(LevelSelectionScript) {
  CB_FIELD(c, locks);
  CB_FIELD(c, selectedLevel);
  CB_FIELD(c, Loading);
  describeLoadingBar(c);
  CB_OP(c, LevelButtonClicked);
  CB_OP(c, BackButtonClicked);
  CB_OP(c, SelectButtonClicked);
  CB_OP(c, LoadBusSelection);
}

}  // namespace game
