#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"

namespace game {

/// The main menu's slideshow: four pictures in turn, six seconds each.
class MainMenuAnimationScript : public cb::Behaviour {
 public:
  cb::Ref<cb::Object> img1, img2, img3, img4;
  /// The picture to show next, 1 to 4.
  int currentImg = 0;

  void start() override;
  void playAnimation();
};

}  // namespace game
