#pragma once

#include "engine/core/behaviour.hpp"

namespace game {

enum class BannerPostion { TopLeft = 0, TopRight = 1 };

/// The big banner of a loading panel: shown while the panel is, at the corner the scene
/// chooses; the scene's icon ad makes way for it.
class LoadingAd : public cb::Behaviour {
 public:
  BannerPostion BigBannerPostion = BannerPostion::TopLeft;

  void onEnable() override;
  void onDestroy() override;
};

}  // namespace game
