#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/handle.hpp"
#include "platform/ads/ad_config.hpp"

namespace cb {

class AdService;
class Object;
enum class AdFormat;
class Scene;
class World;

/// Draws what the ad service shows over whatever scene is playing: banners and full-screen
/// ads on a canvas of their own above the game's, native and icon ads inside their widgets.
/// The views are prefab instances (prefabs/ads); a scene change takes them away and the next
/// frame builds them again in the new scene.
class AdOverlay {
 public:
  static constexpr int kSortOrder = 500;

  /// Without a content folder nothing is drawn.
  void setContent(std::filesystem::path contentDir) { content_ = std::move(contentDir); }
  /// Frame step 7: builds the views of what is shown and removes those of what is not.
  void sync(World& world, const AdService& ads);

 private:
  static constexpr int kRewardedStyle = 100;  // beside the interstitial styles

  struct Shown {
    Ref<Object> view;
    int placement = -1;
    int style = -1;       // the banner slot or the full-screen kind
    bool failed = false;  // its prefab did not load: not tried again every frame
    bool matches(int wantedPlacement, int wantedStyle) const;
  };
  struct InArea {
    Ref<Object> area;
    Ref<Object> view;
    int placement;
    bool native;
  };
  Object* root(Scene& scene);
  // Builds a prefab for an ad under `parent` and fills it; null (logged) when it does not load.
  Object* build(Scene& scene, const char* prefab, Object& parent, const HouseAd& ad,
                AdFormat format, int placement);
  // Keeps `shown` on the view of `placement` in `style`; a placement below 0 removes it.
  void show(World& world, const AdService& ads, Shown& shown, int placement, int style,
            const char* prefab, AdFormat format, bool mirrored);
  void syncBanner(World& world, const AdService& ads);
  void syncFullScreen(World& world, const AdService& ads);
  void syncAreas(World& world, const AdService& ads);

  std::filesystem::path content_;
  Ref<Object> root_;
  Shown banner_;
  Shown fullScreen_;
  std::vector<InArea> areas_;
};

}  // namespace cb
