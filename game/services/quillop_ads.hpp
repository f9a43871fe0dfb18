#pragma once

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/calls.hpp"
#include "engine/core/handle.hpp"

namespace cb {
class AdService;
class Object;
class World;
enum class AdEvent;
}  // namespace cb

namespace game {

/// The game's only door to the ad service: one per scene that shows ads. A caller sets
/// `SceneIndex` (the placement) and calls one operation. Every operation writes a debug line;
/// an error the service raises is logged as an error line and the operation returns, except
/// for IsRewardedVideoAvailable, which passes it on.
class QuillopAds : public cb::Behaviour {
 public:
  /// The registered facade; else the first one in the scene, which is then registered. Null
  /// when the scene holds none: the caller then skips its ad and goes on.
  static QuillopAds* Instance(cb::World& world);

  /// The player's consent, handed to the service when the facade starts.
  bool userConsent = false;
  /// The placement of the next request; it stays until a caller changes it.
  int SceneIndex = 0;
  /// Run when the player has watched a rewarded video to its end and closed it.
  std::vector<cb::Call> onRewardEarned;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void ShowSmartBanner();
  void ShowBigBannerTopLeft();
  void ShowBigBannerTopRight();
  void HideBanner();
  void ShowInterstitial();
  void LoadRewardedVideo();
  void ShowRewardedVideo();
  /// Throws what the service raises.
  bool IsRewardedVideoAvailable();
  void ShowNativeAd(cb::Object& nativePanel);
  void HideNativeAd();
  void ShowAdIcon(cb::Object& adIcon);
  void HideAdIcon(cb::Object& adIcon);
  /// Icon ads at the placement given, leaving `SceneIndex` alone.
  void MoreAppsShowAdIcon(cb::Object& adIcon, int sceneIndex);
  void MoreAppsHideAdIcon(cb::Object& adIcon, int sceneIndex);
  void RateUs();
  void MoreApps();

  // The service's events.
  void onInitialised();
  void onInterstitialAdShown();
  void onInterstitialAdClicked();
  void onVideoAdShown();
  void onVideoAdClicked();
  void onPopupAdShown();
  void onRewardedVideoAdShown();
  void onRewardedVideoAdClick();
  void onRewardedVideoCompleted();
  void onRewardedVideoAdCompleted();
  void onNativeAdLoaded();
  void onNativeAdFailedToLoad();

 private:
  cb::AdService& service();
  // Runs one request; an error it raises becomes an error line.
  template <class F>
  void guarded(const char* operation, F&& request);
  void handle(cb::AdEvent event);

  static cb::Ref<QuillopAds> _instance;
  int listener_ = 0;
};

}  // namespace game
