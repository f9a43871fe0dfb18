#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

/// Where a banner stands on the screen.
enum class BannerSlot { Bottom, TopLeft, TopRight };

/// What an interstitial looks like: a full-screen picture, a full-screen moving scene, or a
/// card over the dimmed game.
enum class InterstitialStyle { Picture, Video, Popup };

/// What one placement number shows.
struct AdPlacement {
  int number = 0;
  std::string name;  // for the log and the inspector
  BannerSlot banner = BannerSlot::Bottom;
  InterstitialStyle interstitial = InterstitialStyle::Picture;
  /// The game mode the house ads of this placement advertise: an index into `houseAds`.
  int houseAd = 0;
};

/// A house ad: one of the game's own modes.
struct HouseAd {
  std::string title;
  std::string caption;
  /// The prefab its picture is rendered from (prefabs/<picture>.json): a little scene of the
  /// game's own models with a camera.
  std::string picture;
};

/// The ad service's configuration, read from content/ads.json.
struct AdConfig {
  std::vector<AdPlacement> placements;
  std::vector<HouseAd> houseAds;
  /// Real seconds before the player may close an interstitial.
  float interstitialCountdown = 3;
  /// Real seconds a rewarded video plays before it counts as watched.
  float rewardedVideoSeconds = 6;
  /// Real seconds a rewarded video takes to load.
  float rewardedVideoLoadSeconds = 1;
  /// Requests that raise an error, so that the callers' catching can be seen: "all", or
  /// names as the log writes them ("show banner").
  std::vector<std::string> failingRequests;

  std::string rateUsLink;
  std::string moreGamesLink;
  std::string privacyPolicyLink;
  std::string ratingPageLink;
  std::string storePageLink;

  /// The placement of a number; the first one (or a default) for a number the file lacks.
  const AdPlacement& placement(int number) const;
  bool fails(std::string_view request) const;
};

/// Reads the configuration; a missing or damaged file, or a damaged entry, gets one error
/// line and the defaults for what it could not read.
AdConfig loadAdConfig(const std::filesystem::path& file);

}  // namespace cb
