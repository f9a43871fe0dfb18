#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/inspector_page.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/ui/listeners.hpp"
#include "platform/ads/ad_config.hpp"

namespace cb {

class AdOverlay;
class Object;
class World;

/// What the ad service raises when a request fails.
class AdError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The kinds of ad the service shows.
enum class AdFormat { Banner, Interstitial, RewardedVideo, Native, Icon };

/// What the service tells its listeners, with the placement it concerns.
enum class AdEvent {
  Initialised,
  InterstitialShown,
  InterstitialClicked,
  VideoShown,  // an interstitial in the video style
  VideoClicked,
  PopupShown,  // an interstitial in the pop-up style
  RewardedVideoShown,
  RewardedVideoClicked,
  RewardedVideoCompleted,  // played to its end
  RewardEarned,            // closed after playing to its end
  RewardedVideoClosedEarly,
  NativeLoaded,
  NativeFailedToLoad,
};

/// One request as the ad log keeps it.
struct AdRequest {
  double realTime = 0;
  std::string what;     // "show banner", "load rewarded video" …
  int placement = -1;   // -1 for requests without one
  std::string outcome;  // "shown", "not ready", "error: …"
};

/// The game's own ad mediation, alive for the whole process: banners, interstitials,
/// rewarded videos, native and icon ads by placement number. It shows house ads for the
/// game's own modes over whatever scene is playing, keeps every request in its log, and
/// raises AdError for the requests its configuration names.
///
/// Requests made before initialise() are logged and refused without an error.
class AdService : public Subsystem, public InspectorPage {
 public:
  static constexpr std::size_t kLogSize = 200;

  explicit AdService(World& world);
  ~AdService() override;

  /// `contentDir` holds the overlay's prefabs (prefabs/ads); without it nothing is drawn.
  void configure(AdConfig config, std::filesystem::path contentDir = {});
  const AdConfig& config() const { return config_; }

  void initialise(bool consent);
  bool initialised() const { return initialised_; }
  bool consent() const { return consent_; }

  void showBanner(int placement);
  void hideBanner();
  void showInterstitial(int placement);
  void loadRewardedVideo(int placement);
  void showRewardedVideo(int placement);
  bool isRewardedVideoReady(int placement);
  /// A native ad filling the screen area of `area`'s widget; one per placement.
  void showNativeAd(int placement, Object& area);
  void hideNativeAd(int placement);
  /// An icon ad over `area`'s widget; one per placement and object.
  void showIconAd(int placement, Object& area);
  void hideIconAd(int placement, Object& area);
  const std::string& rateUsLink();
  const std::string& moreGamesLink();

  // What is on screen, for the overlay, the inspector and tests.
  struct Banner {
    int placement = -1;
    BannerSlot slot = BannerSlot::Bottom;
  };
  struct Interstitial {
    int placement = -1;
    InterstitialStyle style = InterstitialStyle::Picture;
    int houseAd = 0;
    float shownFor = 0;  // real seconds
  };
  struct RewardedVideo {
    int placement = -1;
    int houseAd = 0;
    float watched = 0;  // real seconds
    bool completed = false;
  };
  struct AreaAd {
    int placement = -1;
    Ref<Object> area;
    int houseAd = 0;
  };
  const Banner* banner() const { return banner_.placement >= 0 ? &banner_ : nullptr; }
  const Interstitial* interstitial() const {
    return interstitial_.placement >= 0 ? &interstitial_ : nullptr;
  }
  const RewardedVideo* rewardedVideo() const { return video_.placement >= 0 ? &video_ : nullptr; }
  const std::vector<AreaAd>& nativeAds() const { return natives_; }
  const std::vector<AreaAd>& iconAds() const { return icons_; }

  // The player's side of a full-screen ad.
  /// Seconds until the shown interstitial may be closed; 0 once it may.
  float interstitialCountdown() const;
  /// Closes the interstitial once its countdown has run out; returns whether it closed.
  bool closeInterstitial();
  /// The player touched an ad on screen.
  void clickAd(AdFormat format, int placement);
  /// Closes the rewarded video: the reward is earned when it played to its end.
  void closeRewardedVideo();

  /// The requests, oldest first.
  const std::deque<AdRequest>& log() const { return log_; }

  Listeners<AdEvent, int> events;

  /// Frame step 7: the full-screen ads' clocks run on real time, paused game or not.
  void lateFrame(World& world) override;

  std::string_view pageTitle() const override { return "Ads"; }
  /// What is shown, then the log, newest first.
  void pageRows(std::vector<Row>& rows) const override;

 private:
  // Logs the request and throws when the configuration makes it fail.
  void raiseIfFailing(std::string_view what, int placement);
  // The same, then false (logged) before initialisation.
  bool accept(std::string_view what, int placement);
  void record(std::string_view what, int placement, std::string outcome);
  void emit(AdEvent event, int placement);

  struct Loading {
    int placement;
    float left;  // real seconds until ready
  };

  World& world_;
  AdConfig config_;
  bool initialised_ = false;
  bool consent_ = false;
  Banner banner_;
  Interstitial interstitial_;
  RewardedVideo video_;
  std::vector<AreaAd> natives_;
  std::vector<AreaAd> icons_;
  std::vector<Loading> loading_;
  std::vector<int> ready_;  // placements with a rewarded video loaded
  std::deque<AdRequest> log_;
  std::unique_ptr<AdOverlay> overlay_;
};

}  // namespace cb
