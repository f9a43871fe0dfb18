/*
 * Drives the ad facade and sends design events for a screen. Each ad method sets the facade's
 * SceneIndex before its requests, because the facade reads it at the moment of each call, and the
 * value stays set afterwards. Analytics does not depend on the facade, so events go out even in a
 * scene without one.
 */
#include "game/services/show_ads.hpp"

#include <string>

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/services/custom_analytics.hpp"
#include "game/services/quillop_ads.hpp"
#include "game/state/store_keys.hpp"

namespace game {

namespace {

constexpr int kResumePlacement = 3;

}  // namespace

cb::Ref<ShowAds> ShowAds::instance;

void ShowAds::awake() { instance = this; }

void ShowAds::onEnable() {
  if (QuillopAds* ads = QuillopAds::Instance(world())) {
    ads->SceneIndex = sceneIndex;
    // Hidden regardless of the flags, so a screen with banner off also clears a banner left by the
    // previous screen.
    ads->HideBanner();
    if (banner) ads->ShowSmartBanner();
    if (interstitial) ads->ShowInterstitial();
  }
  if (quamber)
    CustomAnalytics::logDesignEvent(
        world(), quamberString + std::to_string(read(world().store(), keys::level_number)));
}

void ShowAds::AdOnResume() {
  if (QuillopAds* ads = QuillopAds::Instance(world())) {
    // Resuming uses this fixed placement instead of the screen's own sceneIndex.
    ads->SceneIndex = kResumePlacement;
    ads->HideBanner();
    ads->ShowSmartBanner();
  }
}

// The stored number is appended without a separator: "Play" with a stored CurrentLevel of 7 gives
// "Play7".
void ShowAds::forquamber(const std::string& quamberStringtwo) {
  CustomAnalytics::logDesignEvent(
      world(), quamberStringtwo + std::to_string(read(world().store(), keys::CurrentLevel)));
}

void ShowAds::forquamberthree(const std::string& quamberStringthree) {
  CustomAnalytics::logDesignEvent(world(), quamberStringthree);
}

// Appends the bus number as stored, not its driving slot, so bus 7 is reported as 7 and not as 3.
void ShowAds::forquambercar(const std::string& quamberStringtwo) {
  CustomAnalytics::logDesignEvent(
      world(), quamberStringtwo + std::to_string(read(world().store(), keys::SelectedBus)));
}

void ShowAds::forinterstitial(int si) {
  QuillopAds* ads = QuillopAds::Instance(world());
  if (!ads) return;  // no facade in this scene: no ad, and the caller goes on
  ads->SceneIndex = si;
  ads->ShowInterstitial();
}

CB_REGISTER(ShowAds) {
  CB_FIELD(c, banner);
  CB_FIELD(c, interstitial);
  CB_FIELD(c, quamber);
  CB_FIELD(c, sceneIndex);
  CB_FIELD(c, quamberString);
  CB_OP(c, AdOnResume);
  CB_OP(c, forquamber);
  CB_OP(c, forquamberthree);
  CB_OP(c, forquambercar);
  CB_OP(c, forinterstitial);
}

}  // namespace game
