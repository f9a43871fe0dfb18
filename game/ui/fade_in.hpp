#pragma once

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/image.hpp"

namespace game {

/// Opens its screen with its images opaque and brings each to its own colour over `seconds`
/// of real time: what lies behind them appears gently, and the frame that draws it first,
/// slower than the rest, is one the player barely sees. An image shown later than that is
/// in its own colour from the start.
class FadeIn : public cb::Behaviour {
 public:
  std::vector<cb::Ref<cb::Image>> images;
  float seconds = 0.4f;

  void awake() override;
  void update() override;

 private:
  /// Each image at `part` (0 to 1) of the way from opaque to its own alpha.
  void show(float part);

  std::vector<float> alphas_;  // each image's own
  float elapsed_ = 0;
  bool opened_ = false;
};

}  // namespace game
