#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"

namespace game {

/// The pause dialog of every driving scene: freezes and resumes the game, restarts or leaves
/// the level, ends the free-mode ad break, and keeps the steering scheme ("Controls").
class PauseMenuScript : public cb::Behaviour {
 public:
  /// The game is paused from this menu; the level timer holds.
  static inline bool isGamePaused = false;

  cb::Ref<cb::Object> PauseDialog;
  cb::Ref<cb::Object> buttonsTick;
  cb::Ref<cb::Object> steeringTick;
  cb::Ref<cb::Object> LeftButton;
  cb::Ref<cb::Object> RightButton;
  cb::Ref<cb::Object> Steering;

  void start() override;
  void update() override;

  void PauseButtonClicked();
  void ResumeButtonClicked();
  /// Ends the free-mode ad break: the free-driving timer starts again.
  void onresumefreemode();
  void RestartButtonClicked();
  void HomeButtonClicked();
  void ButtonsOptionClicked();
  void SteeringOptionClicked();
  void ShowPauseDailog();
  void HidePauseDialog();

 private:
  /// Shows the steering wheel or the left and right buttons, and ticks that option.
  void showScheme(bool steering);
};

}  // namespace game
