/*
 * Passes the game's ad requests to the platform ad service and turns the service's events into log
 * lines and the reward. Requests run through guarded(), apart from IsRewardedVideoAvailable(), and
 * most take their placement from SceneIndex, so a caller sets that first. Events come back through
 * the listener that start() adds and handle() dispatches. One registered facade serves all
 * callers: awake() claims the registration, and start() does nothing in a facade that does not
 * hold it.
 */
#include "game/services/quillop_ads.hpp"

#include <exception>

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/services/rewarded_video.hpp"
#include "platform/ads/ad_service.hpp"

namespace game {

cb::Ref<QuillopAds> QuillopAds::_instance;

// A registered facade whose destruction is pending is passed over, so callers are not handed one
// that is about to go. The search result is stored even when it is null, in which case the next
// call searches again.
QuillopAds* QuillopAds::Instance(cb::World& world) {
  if (QuillopAds* registered = _instance.get(); registered && !registered->destroyPending())
    return registered;
  _instance = world.scene().findObjectOfType<QuillopAds>();
  return _instance.get();
}

cb::AdService& QuillopAds::service() { return world().service<cb::AdService>(); }

// The log line comes before the request, so a failed request still leaves a trace of what was
// tried. service() is called inside the try, so an error in getting the service is caught as well.
// Only exceptions derived from std::exception are caught; others reach the caller.
template <class F>
void QuillopAds::guarded(const char* operation, F&& request) {
  cb::logInfo("QuillopAds: ", operation, " at placement ", SceneIndex);
  try {
    request(service());
  } catch (const std::exception& e) {
    cb::logError(e.what());
  }
}

// The first facade to register stays, and a later one destroys its whole object, not just this
// component. When Instance() has already registered this facade before it wakes, neither branch
// applies and it simply stays.
void QuillopAds::awake() {
  QuillopAds* registered = _instance.get();
  if (!registered || registered->destroyPending()) {
    _instance = this;
  } else if (registered != this) {
    world().destroy(object());
  }
}

void QuillopAds::start() {
  if (_instance.get() != this) return;  // a second facade, already on its way out
  // Subscribing comes before initialise so that events raised during initialisation already reach
  // handle(). The lambda holds a Ref instead of a bare this and tests it, so an event that finds
  // the facade gone is dropped.
  listener_ = service().events.add([self = cb::Ref<QuillopAds>(this)](cb::AdEvent event, int) {
    if (QuillopAds* facade = self.get()) facade->handle(event);
  });
  guarded("initialise", [&](cb::AdService& s) { s.initialise(userConsent); });
  // Follows initialise because it is a request to the service; it loads for the SceneIndex in
  // force at start, so a later change of placement does not alter what was requested here.
  LoadRewardedVideo();
  HideBanner();
}

void QuillopAds::onDestroy() {
  // The service may no longer be there at teardown, hence the lookup that is tested for null.
  // listener_ is still 0 in a facade that never subscribed, such as a duplicate, which then has
  // nothing to remove.
  if (cb::AdService* s = world().findService<cb::AdService>(); s && listener_)
    s->events.remove(listener_);
}

void QuillopAds::ShowSmartBanner() {
  // Hiding and showing share one guarded call, so an error while hiding also skips the show.
  guarded("ShowSmartBanner", [&](cb::AdService& s) {
    s.hideBanner();
    s.showBanner(SceneIndex);
  });
}

void QuillopAds::ShowBigBannerTopLeft() {
  // Placement 1 is fixed here and SceneIndex is neither used nor changed, although the line
  // guarded() logs still prints SceneIndex.
  guarded("ShowBigBannerTopLeft", [](cb::AdService& s) {
    s.hideBanner();
    s.showBanner(1);
  });
}

void QuillopAds::ShowBigBannerTopRight() {
  // As for the top left banner, but with the fixed placement 0.
  guarded("ShowBigBannerTopRight", [](cb::AdService& s) {
    s.hideBanner();
    s.showBanner(0);
  });
}

void QuillopAds::HideBanner() {
  guarded("HideBanner", [](cb::AdService& s) { s.hideBanner(); });
}

void QuillopAds::ShowInterstitial() {
  guarded("ShowInterstitial", [&](cb::AdService& s) { s.showInterstitial(SceneIndex); });
}

void QuillopAds::LoadRewardedVideo() {
  guarded("LoadRewardedVideo", [&](cb::AdService& s) { s.loadRewardedVideo(SceneIndex); });
}

void QuillopAds::ShowRewardedVideo() {
  guarded("ShowRewardedVideo", [&](cb::AdService& s) { s.showRewardedVideo(SceneIndex); });
}

bool QuillopAds::IsRewardedVideoAvailable() {
  cb::logInfo("QuillopAds: IsRewardedVideoAvailable at placement ", SceneIndex);
  return service().isRewardedVideoReady(SceneIndex);
}

void QuillopAds::ShowNativeAd(cb::Object& nativePanel) {
  guarded("ShowNativeAd", [&](cb::AdService& s) { s.showNativeAd(SceneIndex, nativePanel); });
}

void QuillopAds::HideNativeAd() {
  guarded("HideNativeAd", [&](cb::AdService& s) { s.hideNativeAd(SceneIndex); });
}

void QuillopAds::ShowAdIcon(cb::Object& adIcon) {
  guarded("ShowAdIcon", [&](cb::AdService& s) { s.showIconAd(SceneIndex, adIcon); });
}

void QuillopAds::HideAdIcon(cb::Object& adIcon) {
  guarded("HideAdIcon", [&](cb::AdService& s) { s.hideIconAd(SceneIndex, adIcon); });
}

void QuillopAds::MoreAppsShowAdIcon(cb::Object& adIcon, int sceneIndex) {
  guarded("MoreAppsShowAdIcon", [&](cb::AdService& s) { s.showIconAd(sceneIndex, adIcon); });
}

void QuillopAds::MoreAppsHideAdIcon(cb::Object& adIcon, int sceneIndex) {
  guarded("MoreAppsHideAdIcon", [&](cb::AdService& s) { s.hideIconAd(sceneIndex, adIcon); });
}

void QuillopAds::RateUs() {
  // Fetching the link and opening it both happen inside the guarded call, so a failure of either
  // becomes an error line.
  guarded("RateUs", [&](cb::AdService& s) { world().app().openUrl(s.rateUsLink()); });
}

void QuillopAds::MoreApps() {
  guarded("MoreApps", [&](cb::AdService& s) { world().app().openUrl(s.moreGamesLink()); });
}

// Runs for each event the service sends while this facade is subscribed. There is no default case,
// so a value not listed here is ignored without a log line.
void QuillopAds::handle(cb::AdEvent event) {
  using cb::AdEvent;
  switch (event) {
    case AdEvent::Initialised: onInitialised(); break;
    case AdEvent::InterstitialShown: onInterstitialAdShown(); break;
    case AdEvent::InterstitialClicked: onInterstitialAdClicked(); break;
    case AdEvent::VideoShown: onVideoAdShown(); break;
    case AdEvent::VideoClicked: onVideoAdClicked(); break;
    case AdEvent::PopupShown: onPopupAdShown(); break;
    case AdEvent::RewardedVideoShown: onRewardedVideoAdShown(); break;
    case AdEvent::RewardedVideoClicked: onRewardedVideoAdClick(); break;
    // Logs only. The reward hangs on RewardEarned below, whose handler has a very similar name;
    // swapping the two would pay out on the wrong event.
    case AdEvent::RewardedVideoCompleted: onRewardedVideoCompleted(); break;
    case AdEvent::RewardEarned: onRewardedVideoAdCompleted(); break;
    case AdEvent::RewardedVideoClosedEarly: break;  // no reward, nothing to tell
    case AdEvent::NativeLoaded: onNativeAdLoaded(); break;
    case AdEvent::NativeFailedToLoad: onNativeAdFailedToLoad(); break;
  }
}

void QuillopAds::onInitialised() { cb::logInfo("QuillopAds: ad service initialised"); }
void QuillopAds::onInterstitialAdShown() { cb::logInfo("QuillopAds: onInterstitialAdShown"); }
void QuillopAds::onInterstitialAdClicked() { cb::logInfo("QuillopAds: onInterstitialAdClicked"); }
void QuillopAds::onVideoAdShown() { cb::logInfo("QuillopAds: onVideoAdShown"); }
void QuillopAds::onVideoAdClicked() { cb::logInfo("QuillopAds: onVideoAdClicked"); }
void QuillopAds::onPopupAdShown() { cb::logInfo("QuillopAds: onPopupAdShown"); }
void QuillopAds::onRewardedVideoAdShown() { cb::logInfo("QuillopAds: onRewardedVideoAdShown"); }
void QuillopAds::onRewardedVideoAdClick() { cb::logInfo("QuillopAds: onRewardedVideoAdClick"); }
void QuillopAds::onRewardedVideoCompleted() { cb::logInfo("QuillopAds: onRewardedVideoCompleted"); }
void QuillopAds::onNativeAdLoaded() { cb::logInfo("QuillopAds: onNativeAdLoaded"); }
void QuillopAds::onNativeAdFailedToLoad() { cb::logInfo("QuillopAds: onNativeAdFailedToLoad"); }

void QuillopAds::onRewardedVideoAdCompleted() {
  cb::logInfo("QuillopAds: onRewardedVideoAdCompleted");
  // The panel is optional: without one, the callbacks below still run. The two flags are tested
  // separately, so with both raised both buttons become clickable, and neither flag is lowered
  // here.
  if (RewardedVideo* panel = world().scene().findObjectOfType<RewardedVideo>()) {
    if (ExchangeCoins::IsExchangeCoins && panel->ExchnageCoinsButton)
      panel->ExchnageCoinsButton->interactable = true;
    if (GetFreeTurn::IsGetFreeTurn && panel->FreeTurnButton)
      panel->FreeTurnButton->interactable = true;
  }
  // Runs after the buttons are updated, so the callbacks already see them clickable.
  cb::invokeAll(onRewardEarned);
}

// The operations that take an object, and the query that returns a bool, are not listed here; C++
// code calls them directly.
CB_REGISTER(QuillopAds) {
  CB_FIELD(c, userConsent);
  CB_FIELD(c, SceneIndex);
  CB_FIELD(c, onRewardEarned);
  CB_OP(c, ShowSmartBanner);
  CB_OP(c, ShowBigBannerTopLeft);
  CB_OP(c, ShowBigBannerTopRight);
  CB_OP(c, HideBanner);
  CB_OP(c, ShowInterstitial);
  CB_OP(c, LoadRewardedVideo);
  CB_OP(c, ShowRewardedVideo);
  CB_OP(c, HideNativeAd);
  CB_OP(c, RateUs);
  CB_OP(c, MoreApps);
}

}  // namespace game
