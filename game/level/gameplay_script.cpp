/*
 * Runs a level from its first frame to its end dialog. Once awake and start have set the flags and
 * the timer, update drives the ad panel, the timer and the free-mode countdown. When time runs
 * out, Forfreemodetiming::isfreemode decides between failing the level and opening the ad break,
 * which PauseMenuScript ends through resumefreemode. The static flags are shared with the pause
 * menu and the objective dialog, so a change to when they are set reaches those as well.
 */
#include "game/level/gameplay_script.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/level/forfreemodetiming.hpp"
#include "game/level/loaddd.hpp"
#include "game/level/pause_menu_script.hpp"
#include "game/level/vehicle_nitro.hpp"
#include "game/state/cash.hpp"
#include "game/state/scene_objects.hpp"
#include "game/state/store_keys.hpp"

namespace game {

namespace {
constexpr float kAdDelay = 1.5f;  // seconds between a mission's end and its dialog
constexpr float kFreeModeGrace = 2;
constexpr float kCountdownFrom = 5, kCountdownTo = 0.1f;
constexpr int kRewardShown = 100, kRewardPaid = 500;

const char* notEmpty(const std::vector<float>& times) {
  return times.empty() ? "a level needs at least one level time" : nullptr;
}
}  // namespace

// Static flags outlive a scene, so the new controller takes over instance and raises isGameStarted
// again; start clears isGameComplete.
void GameplayScript::awake() {
  instance = this;
  check = true;
  isGameStarted = true;
}

void GameplayScript::start() {
  world().time().setTimeScale(1);
  switch (readMode(world().store())) {
    case Mode::Levels: setShown(nitrobutton, false); break;
    case Mode::FreeDriving:
      setShown(nitrobutton, true);
      if (cb::Object* bar = world().scene().find(objects::nitrobar)) bar->setActive(false);
      // Arms the break that runTimer opens once the time is up.
      checkfreemode = true;
      break;
    case Mode::None: break;
  }
  isGameComplete = false;
  currentTime = levelTime();
}

// With three entries, index 1 gives the second, while 3 or -1 gives the last; an empty list gives
// 0.
float GameplayScript::levelTime() const {
  if (LevelTime.empty()) return 0;
  const int index = read(world().store(), keys::level_number);
  if (index >= 0 && index < int(LevelTime.size())) return LevelTime[std::size_t(index)];
  cb::logWarning("'", object().path(), "': \"level_number\" ", index, " is not an entry of its ",
                 LevelTime.size(), " level times; the last one is used");
  return LevelTime.back();
}

void GameplayScript::update() {
  setShown(ad_panel, !shownSelf(GameCompleteDialog) && !shownSelf(GameFailDialog) &&
                         !shownSelf(pausedialouge));
  if (check) runTimer();
  showCountdown();
}

// While the level is live the time counts down; at zero the level fails, unless free mode is in
// force and an armed ad break opens instead.
void GameplayScript::runTimer() {
  const bool paused = PauseMenuScript::isGamePaused;
  const bool live = isGameStarted && !isGameComplete && !paused;
  if (live && currentTime > 0) {
    currentTime -= world().time().deltaTime();
    setText(TimeText, ToMinuteSeconds(currentTime));
  } else if (live && !Forfreemodetiming::isfreemode) {
    // Sets isGameComplete, so the level is no longer live on the next frame and the failure is not
    // raised again.
    ShowGameOver();
  } else if (checkfreemode) {
    freeModeAdBreak();
  }
}

void GameplayScript::freeModeAdBreak() {
  world().setMasterVolume(0);
  if (Loaddd* holder = Loaddd::instacne.get()) setShown(holder->ladoing, true);
  world().time().setTimeScale(0);
  Forfreemodetiming* timing = Forfreemodetiming::instance.get();
  if (timing) timing->OnDisables();
  setShown(pausedialouge, true);
  if (timing) setShown(timing->adpanel, false);
  // Disarmed until resumefreemode, or the next frame would open the break again.
  checkfreemode = false;
}

void GameplayScript::showCountdown() {
  Forfreemodetiming* timing = Forfreemodetiming::instance.get();
  if (!timing || !Forfreemodetiming::isfreemode || !isGameStarted || isGameComplete ||
      PauseMenuScript::isGamePaused || currentTime < kCountdownTo || currentTime > kCountdownFrom)
    return;
  setShown(timing->adpanel, true);
  // Formatted in place: the caption changes every frame of the countdown.
  char caption[48];
  // Rounds to the nearest second: 4.6 left shows 5, 4.4 shows 4. Even a 20-character number makes
  // only 44 characters, so the text fits and n is its true length.
  const int n = std::snprintf(caption, sizeof caption, "Showing Ads in: %ld seconds",
                              std::lround(currentTime));
  setText(timing->adpaneltext, {caption, std::size_t(n)});
}

// 65.9 is cut to 65, then split into 1 and 5, giving "1 : 05". The timer's last step can end just
// below zero; cutting toward zero still gives "0 : 00".
std::string GameplayScript::ToMinuteSeconds(float seconds) {
  const int whole = int(seconds);
  const int m = whole / 60, s = whole % 60;
  return std::to_string(m) + (s <= 9 ? " : 0" : " : ") + std::to_string(s);
}

void GameplayScript::ShowGameComplete() {
  setShown(completeText, false);
  cb::ProgressStore& store = world().store();
  const int unlocked = read(store, keys::totalLevels, 1);
  const int level = read(store, keys::CurrentLevel, 1);
  // Level 3 announces 300 and pays 1500, from separate constants. Widening to 64 bits before
  // multiplying keeps a large level number from overflowing int.
  setText(RewardText, "Reward: " + std::to_string(std::int64_t{level} * kRewardShown));
  addCash(store, std::int64_t{level} * kRewardPaid);
  // Replays unlock nothing: with 5 unlocked, finishing level 2 leaves 5, while finishing 5 moves
  // it on.
  if (level == unlocked) write(store, keys::totalLevels, following(unlocked));
  isGameComplete = true;
  setShown(GameCompleteDialog, true);
  stopSoundOf(world(), objects::GPSound);
  playSoundOf(world(), objects::LevelCompleteSound);
}

void GameplayScript::ShowGameOver() {
  isGameComplete = true;
  setShown(GameFailDialog, true);
  stopSoundOf(world(), objects::GPSound);
  playSoundOf(world(), objects::LevelFailsound);
}

// The targets are named by string, so renaming ShowGameComplete or ShowGameOver means changing
// these calls too.
void GameplayScript::ShowAdGameComplete() { invoke("ShowGameComplete", kAdDelay); }
void GameplayScript::ShowAdGamefail() { invoke("ShowGameOver", kAdDelay); }

// Leaves PauseMenuScript::isGamePaused alone; that menu's resume, restart and home handlers bring
// back both volume and time scale.
void GameplayScript::pausebuttonclicked() {
  playClick(world());
  world().setMasterVolume(0);
  world().time().setTimeScale(0);
  setShown(pausedialouge, true);
}

void GameplayScript::NitroButtonClickedDown() {
  if (VehicleNitro* nitro = world().scene().findObjectOfType<VehicleNitro>())
    nitro->NitroButtonClickedDown1();
  if (cb::AudioSource* sound = nitrobuttonsound.get()) sound->play();
}

void GameplayScript::NitroButtonClickedUp() {
  if (VehicleNitro* nitro = world().scene().findObjectOfType<VehicleNitro>())
    nitro->NitroButtonClickedUp1();
  if (cb::AudioSource* sound = nitrobuttonsound.get()) sound->stop();
}

// Refills the timer, rearms the break and drops isfreemode for two seconds, which holds back the
// countdown. A timer that ran out within that grace would fail the level, so level times must be
// longer.
void GameplayScript::resumefreemode() {
  currentTime = levelTime();
  Forfreemodetiming::isfreemode = false;
  checkfreemode = true;
  invoke("trues", kFreeModeGrace);
}

void GameplayScript::trues() { Forfreemodetiming::isfreemode = true; }

CB_REGISTER(GameplayScript) {
  CB_FIELD(c, TimeText);
  CB_FIELD(c, LevelTime, notEmpty);
  CB_FIELD(c, currentTime);
  CB_FIELD(c, GameCompleteDialog);
  CB_FIELD(c, GameFailDialog);
  CB_FIELD(c, RewardText);
  CB_FIELD(c, completeText);
  CB_FIELD(c, pausedialouge);
  CB_FIELD(c, nitrobutton);
  CB_FIELD(c, resetbutton);
  CB_FIELD(c, check);
  CB_FIELD(c, checkfreemode);
  CB_FIELD(c, nitrobuttonsound);
  CB_FIELD(c, ad_panel);
  CB_OP(c, ShowGameComplete);
  CB_OP(c, ShowGameOver);
  CB_OP(c, ShowAdGameComplete);
  CB_OP(c, ShowAdGamefail);
  CB_OP(c, pausebuttonclicked);
  CB_OP(c, NitroButtonClickedDown);
  CB_OP(c, NitroButtonClickedUp);
  CB_OP(c, resumefreemode);
  CB_OP(c, trues);
  CB_OP(c, HideGameButtons);
  CB_OP(c, ShowGameButtons);
}

}  // namespace game
