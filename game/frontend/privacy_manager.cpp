/*
 * Runs as a chain of delayed calls: start or Accept schedules loadads, which schedules GoToMain.
 * With consent already stored, the ads come after 7 seconds and the hand-over at 17; after a press
 * of accept it is 3 and 13. Without consent, start returns with nothing scheduled and leaves the
 * next step to Accept.
 */
#include "game/frontend/privacy_manager.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/frontend/wiring.hpp"
#include "game/services/quillop_ads.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/store_keys.hpp"
#include "platform/ads/ad_service.hpp"

namespace game {

namespace {
// From the start with consent stored earlier, or from the press of accept, to the ads; then
// from the ads to the hand-over.
constexpr float kAdsAfterStart = 7, kAdsAfterAccept = 3, kHandOverAfterAds = 10;
}  // namespace

void PrivacyManager::start() {
  reportUnwired(*this);
  if (QuillopAds* ads = QuillopAds::Instance(world())) ads->SceneIndex = 0;
  if (read(world().store(), keys::PrivacyAccepted) != 1) {
    setShown(privacypanal, true);
    return;
  }
  setShown(privacypanal, false);
  setShown(loading, true);
  invoke("loadads", kAdsAfterStart);
}

void PrivacyManager::Accept() {
  write(world().store(), keys::PrivacyAccepted, 1);
  invoke("loadads", kAdsAfterAccept);
  setShown(loading, true);
}

void PrivacyManager::OpenPrivacy() {
  world().app().openUrl(world().service<cb::AdService>().config().privacyPolicyLink);
}

void PrivacyManager::loadads() {
  // Without a facade the ads are skipped, but the hand-over is still scheduled, so the boot goes
  // on.
  if (QuillopAds* ads = QuillopAds::Instance(world())) {
    ads->HideBanner();
    ads->ShowSmartBanner();
    ads->ShowInterstitial();
  }
  invoke("GoToMain", kHandOverAfterAds);
}

void PrivacyManager::GoToMain() { world().scenes().loadScene(scenes::kSplashBuildNumber); }

CB_REGISTER(PrivacyManager) {
  CB_FIELD(c, loading);
  CB_FIELD(c, privacypanal);
  CB_OP(c, Accept);
  CB_OP(c, OpenPrivacy);
  CB_OP(c, loadads);
  CB_OP(c, GoToMain);
}

}  // namespace game
