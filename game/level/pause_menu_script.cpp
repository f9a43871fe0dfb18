/*
 * Pauses by two separate means that the handlers keep in step: the isGamePaused flag, which
 * GameplayScript's timer reads, and the world's time scale, which stops game time. The dialog
 * helpers change the scale and the dialog, while the button handlers also set or clear the flag.
 * Handlers that leave the level undo both, and the mute, before loading, because these outlive the
 * scene.
 */
#include "game/level/pause_menu_script.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/level/gameplay_script.hpp"
#include "game/level/level_ads.hpp"
#include "game/services/show_ads.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/scene_objects.hpp"
#include "game/state/store_keys.hpp"

namespace game {

namespace {
constexpr int kSteeringWheel = 1, kLeftAndRight = 2;

void hideIfShown(cb::World& world, std::string_view objectName) {
  if (cb::Object* o = world.scene().find(objectName)) o->setActive(false);
}

void showGameButtons(cb::World& world) {
  if (GameplayScript* level = world.scene().findObjectOfType<GameplayScript>())
    level->ShowGameButtons();
}

void resumeBanner() {
  if (ShowAds* ads = ShowAds::instance.get()) ads->AdOnResume();
}
}  // namespace

void PauseMenuScript::start() {
  // Static, so a value left by an earlier scene would otherwise hold this level's timer.
  isGamePaused = false;
  // The controls shown follow the stored scheme as its tick does, so that a scheme picked in
  // one level is the one the next level shows.
  switch (read(world().store(), keys::Controls, kLeftAndRight)) {
    // Also the result when nothing is stored, as the read defaults to 2. A value other than 1 or 2
    // leaves the scene's controls as they are.
    case kLeftAndRight: showScheme(false); break;
    case kSteeringWheel: showScheme(true); break;
    default: break;
  }
}

void PauseMenuScript::update() {
  // A call or another app takes the screen: the level waits behind the pause dialog.
  if (world().input().focusLost() && !isGamePaused && !GameplayScript::isGameComplete &&
      !shownSelf(PauseDialog))
    PauseButtonClicked();
}

// One flag drives all five objects, so the two schemes cannot show together.
void PauseMenuScript::showScheme(bool steering) {
  setShown(steeringTick, steering);
  setShown(buttonsTick, !steering);
  setShown(Steering, steering);
  setShown(LeftButton, !steering);
  setShown(RightButton, !steering);
}

void PauseMenuScript::ButtonsOptionClicked() {
  playClick(world());
  showScheme(false);
  write(world().store(), keys::Controls, kLeftAndRight);
}

void PauseMenuScript::SteeringOptionClicked() {
  playClick(world());
  showScheme(true);
  write(world().store(), keys::Controls, kSteeringWheel);
}

// Leaves isGamePaused as it is, which is why update also looks at the dialog itself before pausing
// on lost focus.
void PauseMenuScript::ShowPauseDailog() {
  setShown(PauseDialog, true);
  world().time().setTimeScale(0);
}

void PauseMenuScript::HidePauseDialog() {
  setShown(PauseDialog, false);
  world().time().setTimeScale(1);
}

void PauseMenuScript::PauseButtonClicked() {
  playClick(world());
  isGamePaused = true;
  ShowPauseDailog();
}

// Raises the volume because GameplayScript's own pause button and the ad break mute it;
// PauseButtonClicked does not.
void PauseMenuScript::ResumeButtonClicked() {
  resumeBanner();
  playClick(world());
  showGameButtons(world());
  world().setMasterVolume(1);
  isGamePaused = false;
  HidePauseDialog();
  // ShowGameButtons has just run, and free driving goes on without the time bar.
  if (readMode(world().store()) == Mode::FreeDriving) hideIfShown(world(), objects::timebar);
}

void PauseMenuScript::onresumefreemode() {
  resumeBanner();
  playClick(world());
  // After a timeout the timer stands at zero with the break disarmed; without this call it would
  // neither count nor open another break.
  if (GameplayScript* level = GameplayScript::instance.get()) level->resumefreemode();
  showGameButtons(world());
  hideIfShown(world(), objects::Meter);
  world().setMasterVolume(1);
  isGamePaused = false;
  HidePauseDialog();
}

void PauseMenuScript::RestartButtonClicked() {
  playClick(world());
  world().setMasterVolume(1);
  showInterstitial(world(), placements::kRestartLevel);
  isGamePaused = false;
  // ShowPauseDailog left the scale at 0, and it belongs to the world, not to the scene being
  // replaced.
  world().time().setTimeScale(1);
  world().scenes().loadScene(world().scenes().activeBuildIndex());
}

void PauseMenuScript::HomeButtonClicked() {
  playClick(world());
  world().setMasterVolume(1);
  showInterstitial(world(), placements::kLeaveLevel);
  isGamePaused = false;
  world().time().setTimeScale(1);
  world().scenes().loadScene(scenes::MainMenu);
}

CB_REGISTER(PauseMenuScript) {
  CB_FIELD(c, PauseDialog);
  CB_FIELD(c, buttonsTick);
  CB_FIELD(c, steeringTick);
  CB_FIELD(c, LeftButton);
  CB_FIELD(c, RightButton);
  CB_FIELD(c, Steering);
  CB_OP(c, PauseButtonClicked);
  CB_OP(c, ResumeButtonClicked);
  CB_OP(c, onresumefreemode);
  CB_OP(c, RestartButtonClicked);
  CB_OP(c, HomeButtonClicked);
  CB_OP(c, ButtonsOptionClicked);
  CB_OP(c, SteeringOptionClicked);
  CB_OP(c, ShowPauseDailog);
  CB_OP(c, HidePauseDialog);
}

}  // namespace game
