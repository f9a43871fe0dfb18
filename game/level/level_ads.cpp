/*
 * Sets the placement on the facade first, so the request runs with it in place.
 */
#include "game/level/level_ads.hpp"

#include "game/services/quillop_ads.hpp"

namespace game {

void showInterstitial(cb::World& world, int placement) {
  if (QuillopAds* ads = QuillopAds::Instance(world)) {
    ads->SceneIndex = placement;
    ads->ShowInterstitial();
  }
}

}  // namespace game
