#pragma once

#include "engine/core/routine.hpp"
#include "game/frontend/loading_bar.hpp"

namespace game {

/// The mode screen: free driving or the numbered levels, stored as "SelectedMode".
class ModeSelectionScript : public LoadingBarScreen {
 public:
  /// The loading panel over the buttons while the next scene comes.
  cb::Ref<cb::Object> Loading;

  void cityStuntMode();
  void StuntMode();
  void backbuttonclicked();

 private:
  void showLoading();
  cb::Routine WaitForCity();
  cb::Routine WaitForStunt();
  cb::Routine WaitForBack();
};

}  // namespace game
