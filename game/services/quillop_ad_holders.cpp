/*
 * Ties an icon or native ad to the enabled state of the object carrying the component. Both calls
 * use whatever placement the facade's SceneIndex holds at that moment, and without a facade they
 * do nothing.
 */
#include "game/services/quillop_ad_holders.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/services/quillop_ads.hpp"

namespace game {

void QuillopIconAd::onEnable() {
  if (QuillopAds* ads = QuillopAds::Instance(world())) ads->ShowAdIcon(object());
}

void QuillopIconAd::onDisable() {
  if (QuillopAds* ads = QuillopAds::Instance(world())) ads->HideAdIcon(object());
}

void QuillopNativeAd::onEnable() {
  if (QuillopAds* ads = QuillopAds::Instance(world())) ads->ShowNativeAd(object());
}

void QuillopNativeAd::onDisable() {
  if (QuillopAds* ads = QuillopAds::Instance(world())) ads->HideNativeAd();
}

CB_REGISTER(QuillopIconAd) {}
CB_REGISTER(QuillopNativeAd) {}

}  // namespace game
