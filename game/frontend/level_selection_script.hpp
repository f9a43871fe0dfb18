#pragma once

#include <vector>

#include "engine/core/routine.hpp"
#include "game/frontend/loading_bar.hpp"

namespace game {

/// The level list: twenty buttons, each under a lock until "totalLevels" reaches it; a press
/// stores "CurrentLevel" and loads that level (or free driving, in that mode).
class LevelSelectionScript : public LoadingBarScreen {
 public:
  /// The lock over each level's button: the children of "Locks", filled on start.
  std::vector<cb::Ref<cb::Object>> locks;
  /// The highest unlocked level, counted from 0.
  int selectedLevel = 0;
  cb::Ref<cb::Object> Loading;

  void start() override;
  /// `level` counts from 0: the button of level 1 passes 0.
  void LevelButtonClicked(int level);
  void BackButtonClicked();
  void SelectButtonClicked();
  void LoadBusSelection();

 private:
  void showLoading();
  cb::Routine WaitforBusSelection();
  cb::Routine Waitforloadlevel();
  cb::Routine WaitforLoadScene();
  cb::Routine WaitforBack();
};

}  // namespace game
