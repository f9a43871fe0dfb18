/*
 * Enabling shows the big banner and calls onDisable on the scene's icon ad; destroying hides the
 * banner. Without a QuillopAds instance the banner steps are skipped.
 */
#include "game/services/loading_ad.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/services/quillop_ad_holders.hpp"
#include "game/services/quillop_ads.hpp"

namespace game {

void LoadingAd::onEnable() {
  if (QuillopAds* ads = QuillopAds::Instance(world())) {
    // Any value but TopRight shows the banner at the top left.
    if (BigBannerPostion == BannerPostion::TopRight)
      ads->ShowBigBannerTopRight();
    else
      ads->ShowBigBannerTopLeft();
  }
  // The holder stays active; only its icon ad goes.
  if (QuillopIconAd* icon = world().scene().findObjectOfType<QuillopIconAd>()) icon->onDisable();
}

void LoadingAd::onDestroy() {
  if (QuillopAds* ads = QuillopAds::Instance(world())) ads->HideBanner();
}

CB_REGISTER(LoadingAd) { CB_FIELD(c, BigBannerPostion, {"TopLeft", "TopRight"}); }

}  // namespace game
