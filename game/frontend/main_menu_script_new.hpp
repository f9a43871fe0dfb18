#pragma once

#include "engine/core/routine.hpp"
#include "game/frontend/loading_bar.hpp"

namespace game {

/// The main menu: play with the loading bar, the rate dialog every third opening until the
/// player rates, the exit dialog on the back key or quit, and the store links.
class MainMenuScriptNew : public LoadingBarScreen {
 public:
  cb::Ref<cb::Object> Loading;
  cb::Ref<cb::Object> MainMenuButtons;
  cb::Ref<cb::Object> RateUsDialog;
  cb::Ref<cb::Object> ExitDialog;

  void start() override;
  void update() override;

  void PlayButtonClicked();
  void LikeButtonClicked();
  void LaterButtonClicked();
  void QuitButtonClicked();
  void YesButtonClicked();
  void NoButtonClicked();
  void MoreAppsButtonClicked();
  void inhouseAdd();
  void NewGameButtonClicked();
  void ShowExitDialog();
  void ShowRateDialog();

 private:
  void backToMenu(const cb::Ref<cb::Object>& dialog);
  cb::Routine wait();
};

}  // namespace game
