/*
 * Runs the ads inside the process: it holds what is showing or loading, logs requests with their
 * outcome and reports through events. Requests pass accept, or raiseIfFailing alone where
 * initialisation is not needed, before they change anything, so a raised error leaves the ads as
 * they were. Time passes only in lateFrame, which ages full-screen ads, finishes loads, drops ads
 * whose area is gone and then has the overlay draw the result. A rewarded video moves from
 * loading_ to ready_ to video_, and closing it decides whether the reward is earned.
 */
#include "platform/ads/ad_service.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "platform/ads/ad_overlay.hpp"

namespace cb {

AdService::AdService(World& world) : world_(world), overlay_(std::make_unique<AdOverlay>()) {}
// Defaulted here, where AdOverlay is a complete type, because deleting the overlay through its
// smart pointer needs that.
AdService::~AdService() = default;

void AdService::configure(AdConfig config, std::filesystem::path contentDir) {
  config_ = std::move(config);
  overlay_->setContent(std::move(contentDir));
}

// Stamps entries with unscaled time. One entry is added per call, so dropping one from the front
// is enough to hold the log at kLogSize.
void AdService::record(std::string_view what, int placement, std::string outcome) {
  log_.push_back({world_.time().unscaledTime(), std::string(what), placement, std::move(outcome)});
  if (log_.size() > kLogSize) log_.pop_front();
}

// The error is logged before the throw, so the log shows it even when the caller swallows the
// exception. A placement of -1 means the request has none and is left out of the message.
void AdService::raiseIfFailing(std::string_view what, int placement) {
  if (!config_.fails(what)) return;
  std::string message = "ad service: " + std::string(what);
  if (placement >= 0) message += " at placement " + std::to_string(placement);
  message += " failed (errors are switched on in the ad configuration)";
  record(what, placement, "error");
  throw AdError(message);
}

// The configured error comes before the initialisation check, so a request set to fail throws even
// on a service that is not initialised. Being uninitialised is only logged and answered with
// false.
bool AdService::accept(std::string_view what, int placement) {
  raiseIfFailing(what, placement);
  if (!initialised_) {
    record(what, placement, "refused: not initialised");
    return false;
  }
  return true;
}

// Callers update the service's state before they emit, so a listener that reads the service finds
// the new state.
void AdService::emit(AdEvent event, int placement) { events(event, placement); }

void AdService::initialise(bool consent) {
  raiseIfFailing("initialise", -1);
  consent_ = consent;
  initialised_ = true;
  record("initialise", -1, consent ? "personalised ads" : "non-personalised ads");
  emit(AdEvent::Initialised, -1);
}

void AdService::showBanner(int placement) {
  if (!accept("show banner", placement)) return;
  // Replaces any banner already showing. The slot is copied here, so a later configure does not
  // move this banner. The requested number is kept even when the configuration falls back to its
  // first placement.
  banner_ = {placement, config_.placement(placement).banner};
  record("show banner", placement, "shown");
}

void AdService::hideBanner() {
  if (!accept("hide banner", -1)) return;
  // Logged before the reset, because the outcome depends on whether a banner was showing.
  record("hide banner", -1, banner_.placement >= 0 ? "hidden" : "none shown");
  banner_ = {};
}

void AdService::showInterstitial(int placement) {
  if (!accept("show interstitial", placement)) return;
  // Interstitials and rewarded videos share one place on the screen: showRewardedVideo makes the
  // same check, so at most one of the two is up.
  if (interstitial_.placement >= 0 || video_.placement >= 0) {
    record("show interstitial", placement, "refused: a full-screen ad is showing");
    return;
  }
  const AdPlacement& p = config_.placement(placement);
  interstitial_ = {placement, p.interstitial, p.houseAd, 0};
  record("show interstitial", placement, "shown");
  switch (p.interstitial) {
    case InterstitialStyle::Picture: emit(AdEvent::InterstitialShown, placement); break;
    case InterstitialStyle::Video: emit(AdEvent::VideoShown, placement); break;
    case InterstitialStyle::Popup: emit(AdEvent::PopupShown, placement); break;
  }
}

void AdService::loadRewardedVideo(int placement) {
  if (!accept("load rewarded video", placement)) return;
  // Looks in both lists, so a placement is loading or ready at most once and asking twice neither
  // restarts the wait nor stores a second video.
  const bool known = std::find(ready_.begin(), ready_.end(), placement) != ready_.end() ||
                     std::any_of(loading_.begin(), loading_.end(),
                                 [&](const Loading& l) { return l.placement == placement; });
  if (known) {
    record("load rewarded video", placement, "already loaded or loading");
    return;
  }
  // The wait is counted down in lateFrame, so even a load time of 0 is not ready before the next
  // one.
  loading_.push_back({placement, config_.rewardedVideoLoadSeconds});
  record("load rewarded video", placement, "loading");
}

// Not a plain getter: asking is itself a logged request, which can throw and answers false before
// initialisation.
bool AdService::isRewardedVideoReady(int placement) {
  if (!accept("rewarded video ready?", placement)) return false;
  const bool ready = std::find(ready_.begin(), ready_.end(), placement) != ready_.end();
  record("rewarded video ready?", placement, ready ? "yes" : "no");
  return ready;
}

void AdService::showRewardedVideo(int placement) {
  if (!accept("show rewarded video", placement)) return;
  const auto it = std::find(ready_.begin(), ready_.end(), placement);
  if (it == ready_.end()) {
    record("show rewarded video", placement, "refused: not loaded");
    return;
  }
  if (interstitial_.placement >= 0 || video_.placement >= 0) {
    record("show rewarded video", placement, "refused: a full-screen ad is showing");
    return;
  }
  // Showing uses up the loaded video, so the placement needs a new load before its next one. The
  // refusals above return earlier and leave it ready.
  ready_.erase(it);
  video_ = {placement, config_.placement(placement).houseAd, 0, false};
  record("show rewarded video", placement, "shown");
  emit(AdEvent::RewardedVideoShown, placement);
}

void AdService::showNativeAd(int placement, Object& area) {
  if (!accept("show native ad", placement)) return;
  // A hidden area is reported as a failed load, and a native ad this placement already shows
  // elsewhere stays.
  if (!area.activeInHierarchy()) {
    record("show native ad", placement, "failed: '" + area.path() + "' is hidden");
    emit(AdEvent::NativeFailedToLoad, placement);
    return;
  }
  // A placement has at most one native ad, so showing it in a second area moves it.
  std::erase_if(natives_, [&](const AreaAd& a) { return a.placement == placement; });
  natives_.push_back({placement, &area, config_.placement(placement).houseAd});
  record("show native ad", placement, "shown in '" + area.path() + "'");
  emit(AdEvent::NativeLoaded, placement);
}

void AdService::hideNativeAd(int placement) {
  if (!accept("hide native ad", placement)) return;
  const auto removed =
      std::erase_if(natives_, [&](const AreaAd& a) { return a.placement == placement; });
  record("hide native ad", placement, removed ? "hidden" : "none shown");
}

void AdService::showIconAd(int placement, Object& area) {
  if (!accept("show icon ad", placement)) return;
  // Unlike native ads, icons are told apart by placement and area together: one placement can have
  // icons over several objects, and only a repeat over the same object replaces the old entry.
  std::erase_if(icons_,
                [&](const AreaAd& a) { return a.placement == placement && a.area == &area; });
  icons_.push_back({placement, &area, config_.placement(placement).houseAd});
  record("show icon ad", placement, "shown over '" + area.path() + "'");
}

void AdService::hideIconAd(int placement, Object& area) {
  if (!accept("hide icon ad", placement)) return;
  const auto removed = std::erase_if(
      icons_, [&](const AreaAd& a) { return a.placement == placement && a.area == &area; });
  record("hide icon ad", placement, removed ? "removed from '" + area.path() + "'" : "none shown");
}

const std::string& AdService::rateUsLink() {
  // The links skip accept, so they can be read before initialise, though a configured error still
  // throws.
  raiseIfFailing("rate-us link", -1);
  record("rate-us link", -1, config_.rateUsLink);
  return config_.rateUsLink;
}

const std::string& AdService::moreGamesLink() {
  raiseIfFailing("more-games link", -1);
  record("more-games link", -1, config_.moreGamesLink);
  return config_.moreGamesLink;
}

float AdService::interstitialCountdown() const {
  if (interstitial_.placement < 0) return 0;
  // With a countdown of 3 and 1.2 seconds shown, 1.8 remain; after 3 seconds it stays at 0. It is
  // also 0 when nothing is showing, so 0 alone does not mean that an ad can be closed.
  return std::max(0.0f, config_.interstitialCountdown - interstitial_.shownFor);
}

bool AdService::closeInterstitial() {
  if (interstitial_.placement < 0 || interstitialCountdown() > 0) return false;
  record("player closed interstitial", interstitial_.placement, "closed");
  interstitial_ = {};
  return true;
}

void AdService::clickAd(AdFormat format, int placement) {
  // Indexed by the AdFormat value, so the order must follow that enum.
  static constexpr const char* kNames[] = {"banner", "interstitial", "rewarded video", "native ad",
                                           "icon ad"};
  record(std::string("player clicked ") + kNames[int(format)], placement, "clicked");
  // Every click is logged, but an event goes out only for a full-screen ad that is still showing
  // at this placement. Banner, native and icon clicks end with the log entry.
  if (format == AdFormat::Interstitial && interstitial_.placement == placement)
    emit(interstitial_.style == InterstitialStyle::Video ? AdEvent::VideoClicked
                                                         : AdEvent::InterstitialClicked,
         placement);
  else if (format == AdFormat::RewardedVideo && video_.placement == placement)
    emit(AdEvent::RewardedVideoClicked, placement);
}

void AdService::closeRewardedVideo() {
  if (video_.placement < 0) return;
  // Copied before the reset, since the log and the event still need its placement and completed
  // flag. By the time the event goes out the screen is free, so a listener can show the next
  // full-screen ad.
  const RewardedVideo closed = video_;
  video_ = {};
  record("player closed rewarded video", closed.placement,
         closed.completed ? "reward earned" : "closed early: no reward");
  emit(closed.completed ? AdEvent::RewardEarned : AdEvent::RewardedVideoClosedEarly,
       closed.placement);
}

void AdService::lateFrame(World& world) {
  // Unscaled time keeps countdowns and loads running while the game's own time is slowed or
  // stopped.
  const float dt = world.time().unscaledDeltaTime();
  if (interstitial_.placement >= 0) interstitial_.shownFor += dt;
  // Watching stops counting once completed is set, so the completion event comes once per showing.
  // The video stays up until closeRewardedVideo: with 6 seconds configured, closing at 5 earns
  // nothing and closing at 7 earns the reward.
  if (video_.placement >= 0 && !video_.completed) {
    video_.watched += dt;
    if (video_.watched >= config_.rewardedVideoSeconds) {
      video_.completed = true;
      record("rewarded video", video_.placement, "played to its end");
      emit(AdEvent::RewardedVideoCompleted, video_.placement);
    }
  }
  for (Loading& l : loading_) {
    l.left -= dt;
    if (l.left <= 0) {
      ready_.push_back(l.placement);
      record("rewarded video", l.placement, "loaded");
    }
  }
  // Uses the same test as the loop above, so exactly the loads just made ready leave the list.
  // Erasing inside that loop would disturb its iteration.
  std::erase_if(loading_, [](const Loading& l) { return l.left <= 0; });
  std::erase_if(natives_, [](const AreaAd& a) { return !a.area; });
  std::erase_if(icons_, [](const AreaAd& a) { return !a.area; });
  // Comes last, so the overlay sees this frame's loads and closings and no area ad whose object is
  // gone.
  overlay_->sync(world, *this);
}

void AdService::pageRows(std::vector<Row>& rows) const {
  auto at = [](int placement) { return "placement " + std::to_string(placement); };
  rows.push_back({"service", !initialised_ ? "not initialised"
                             : consent_    ? "personalised ads"
                                           : "non-personalised ads"});
  rows.push_back({"banner", banner_.placement >= 0 ? at(banner_.placement) : "none"});
  rows.push_back(
      {"interstitial", interstitial_.placement >= 0 ? at(interstitial_.placement) : "none"});
  rows.push_back({"rewarded video", video_.placement >= 0 ? at(video_.placement) : "none"});
  std::string ready;
  for (int p : ready_) ready += (ready.empty() ? "" : ", ") + std::to_string(p);
  rows.push_back({"videos ready", ready.empty() ? "none" : "at " + ready});
  for (const AreaAd& a : natives_)
    if (a.area) rows.push_back({"native ad", at(a.placement) + " in " + a.area->path()});
  for (const AreaAd& a : icons_)
    if (a.area) rows.push_back({"icon ad", at(a.placement) + " over " + a.area->path()});
  // Walks the log backwards to put the newest entry on top.
  for (auto it = log_.rbegin(); it != log_.rend(); ++it) {
    char when[32];
    std::snprintf(when, sizeof when, "%.2f s", it->realTime);
    std::string what = it->what;
    if (it->placement >= 0) what += " at " + std::to_string(it->placement);
    rows.push_back({when, what + ": " + it->outcome});
  }
}

}  // namespace cb
