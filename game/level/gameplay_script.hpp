#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/text.hpp"

namespace game {

/// The level controller of every driving scene and of the stunt scene: the level timer, the
/// completion with its reward and unlock, the failure, and in free driving the countdown and
/// the ad break. Missions end a level through ShowGameComplete, or ShowAdGameComplete and
/// ShowAdGamefail, which follow 1.5 seconds later.
class GameplayScript : public cb::Behaviour {
 public:
  /// The level may run.
  static inline bool isGameStarted = false;
  /// The level has ended, won or lost.
  static inline bool isGameComplete = false;
  /// The controller of the current scene; reads as null once its scene is gone.
  static inline cb::Ref<GameplayScript> instance;

  cb::Ref<cb::Text> TimeText;
  /// Starting time of the timer in seconds, one entry per stunt level index ("level_number").
  std::vector<float> LevelTime;
  /// Remaining time in seconds.
  float currentTime = 0;
  cb::Ref<cb::Object> GameCompleteDialog;
  cb::Ref<cb::Object> GameFailDialog;
  cb::Ref<cb::Text> RewardText;
  cb::Ref<cb::Object> completeText;
  /// Shown by this controller's own pause and at the free-mode ad break.
  cb::Ref<cb::Object> pausedialouge;
  cb::Ref<cb::Object> nitrobutton;
  /// Hidden during the stunt ramp's show.
  cb::Ref<cb::Object> resetbutton;
  /// The level is live: the timer and the free-mode ad break run only while it is set.
  bool check = true;
  /// The free-mode ad break is armed.
  bool checkfreemode = false;
  cb::Ref<cb::AudioSource> nitrobuttonsound;
  /// Shown whenever no dialog is open.
  cb::Ref<cb::Object> ad_panel;

  void awake() override;
  void start() override;
  void update() override;

  void ShowGameComplete();
  void ShowGameOver();
  void ShowAdGameComplete();
  void ShowAdGamefail();
  void pausebuttonclicked();
  void NitroButtonClickedDown();
  void NitroButtonClickedUp();
  void resumefreemode();
  void trues();
  // Hand-overs of control call these; what the driving screen shows is the scene's choice.
  void HideGameButtons() {}
  void ShowGameButtons() {}

  /// The entry of LevelTime at "level_number"; the last one, with a warning line, for an
  /// index it does not have.
  float levelTime() const;

  /// "m : ss" of a time in seconds cut to whole seconds: 125.7 gives "2 : 05".
  static std::string ToMinuteSeconds(float seconds);

 private:
  void runTimer();
  void freeModeAdBreak();
  void showCountdown();
};

}  // namespace game
