#pragma once

#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"

namespace game {

/// Places a screen's ads when its object is shown: hides the banner, then shows the smart
/// banner and an interstitial as its flags say, at its own placement; and sends a design
/// event named by its prefix and the level number.
class ShowAds : public cb::Behaviour {
 public:
  bool banner = false;
  bool interstitial = false;
  bool quamber = false;
  int sceneIndex = 0;
  /// The holder created last: the pause menu asks it for the resume banner.
  static cb::Ref<ShowAds> instance;
  std::string quamberString;

  void awake() override;
  void onEnable() override;

  /// The banner shown when the game resumes from the pause menu.
  void AdOnResume();
  /// Design event: the argument followed by "CurrentLevel".
  void forquamber(const std::string& quamberStringtwo);
  /// Design event named exactly by the argument.
  void forquamberthree(const std::string& quamberStringthree);
  /// Design event: the argument followed by "SelectedBus".
  void forquambercar(const std::string& quamberStringtwo);
  /// An interstitial at placement `si`, which stays the facade's placement.
  void forinterstitial(int si);
};

}  // namespace game
