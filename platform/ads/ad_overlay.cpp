/*
 * Keeps the drawn ad views in step with AdService by comparing states rather than by listening to
 * events. Each sync holds the banner, the full-screen ad and the native and icon ads against what
 * was built before: a view that still fits stays, and one that does not is destroyed or replaced.
 * Banner and full-screen views share one root canvas, while area ads hang under the object they
 * were shown in. The Refs reveal a scene change, since a view that went with its scene reads as
 * null and counts as missing.
 */
#include "platform/ads/ad_overlay.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/widget.hpp"
#include "platform/ads/ad_service.hpp"
#include "platform/ads/ad_views.hpp"

namespace cb {

namespace {

// Checks the index again, because without any house ads a placement still holds index 0; an empty
// ad is then presented.
const HouseAd& houseAdOf(const AdConfig& config, int placement) {
  static const HouseAd kNone;
  const int index = config.placement(placement).houseAd;
  return index >= 0 && index < int(config.houseAds.size()) ? config.houseAds[std::size_t(index)]
                                                           : kNone;
}

// A corner banner is laid out for the top left; the top right is its mirror image.
void mirror(Object& view) {
  // A view with both anchors and the pivot at 0 and x at 20 ends with 1, 1, 1 and -20. The old
  // anchorMin.x is saved because it is overwritten before anchorMax.x needs it.
  Widget* w = view.getComponent<Widget>();
  if (!w) return;
  const float left = w->anchorMin.x;
  w->anchorMin.x = 1 - w->anchorMax.x;
  w->anchorMax.x = 1 - left;
  w->pivot.x = 1 - w->pivot.x;
  w->anchoredPosition.x = -w->anchoredPosition.x;
}

void remove(World& world, Ref<Object>& view) {
  if (Object* v = view.get()) world.destroy(*v);
  view = nullptr;
}

}  // namespace

void AdOverlay::sync(World& world, const AdService& ads) {
  if (content_.empty()) return;
  syncBanner(world, ads);
  syncFullScreen(world, ads);
  syncAreas(world, ads);
}

// Made on first need, and again once the old root has gone with its scene.
Object* AdOverlay::root(Scene& scene) {
  if (Object* r = root_.get()) return r;
  Object& r = scene.createObject("AdOverlay");
  r.addComponent<Canvas>().sortOrder = kSortOrder;
  r.addComponent<Widget>().stretch({0, 0}, {1, 1});
  root_ = &r;
  return &r;
}

Object* AdOverlay::build(Scene& scene, const char* prefab, Object& parent, const HouseAd& ad,
                         AdFormat format, int placement) {
  Object* made = instantiatePrefab(scene, prefab, &parent, content_);
  if (!made) return nullptr;
  // A prefab without an AdView is still kept and drawn, only not filled.
  if (AdView* view = made->getComponent<AdView>()) view->present(ad, format, placement);
  return made;
}

// A failed load counts as a match, which holds off another try until the placement or style
// changes. A view lost with its scene is neither present nor failed, so show builds it again.
bool AdOverlay::Shown::matches(int wantedPlacement, int wantedStyle) const {
  return placement == wantedPlacement && style == wantedStyle && (view || failed);
}

void AdOverlay::show(World& world, const AdService& ads, Shown& shown, int placement, int style,
                     const char* prefab, AdFormat format, bool mirrored) {
  if (placement < 0) {
    remove(world, shown.view);
    // This clears failed too, so the next showing of the same placement tries its prefab again.
    shown = {};
    return;
  }
  if (shown.matches(placement, style)) return;
  remove(world, shown.view);
  Scene& scene = world.scene();
  Object* made =
      build(scene, prefab, *root(scene), houseAdOf(ads.config(), placement), format, placement);
  if (made && mirrored) mirror(*made);
  shown = {made, placement, style, made == nullptr};
}

void AdOverlay::syncBanner(World& world, const AdService& ads) {
  const AdService::Banner* b = ads.banner();
  const BannerSlot slot = b ? b->slot : BannerSlot::Bottom;
  show(world, ads, banner_, b ? b->placement : -1, int(slot),
       slot == BannerSlot::Bottom ? "ads/banner" : "ads/big_banner", AdFormat::Banner,
       slot == BannerSlot::TopRight);
}

void AdOverlay::syncFullScreen(World& world, const AdService& ads) {
  if (const AdService::RewardedVideo* v = ads.rewardedVideo()) {
    // The interstitial styles are 0 to 2, so style 100 keeps a video from matching an interstitial
    // view left at the same placement.
    show(world, ads, fullScreen_, v->placement, kRewardedStyle, "ads/rewarded_video",
         AdFormat::RewardedVideo, false);
  } else if (const AdService::Interstitial* i = ads.interstitial()) {
    const bool popup = i->style == InterstitialStyle::Popup;
    show(world, ads, fullScreen_, i->placement, int(i->style),
         popup ? "ads/popup" : "ads/interstitial", AdFormat::Interstitial, false);
  } else {
    show(world, ads, fullScreen_, -1, 0, nullptr, AdFormat::Interstitial, false);
  }
}

void AdOverlay::syncAreas(World& world, const AdService& ads) {
  auto wanted = [&](const InArea& a) {
    const auto& list = a.native ? ads.nativeAds() : ads.iconAds();
    for (const AdService::AreaAd& ad : list)
      if (ad.placement == a.placement && ad.area == a.area.get()) return true;
    return false;
  };
  // Stale entries go first: a native ad moved to another area no longer matches its entry, loses
  // its view here and gets a new one from add below.
  std::erase_if(areas_, [&](InArea& a) {
    if (a.area && wanted(a)) return false;
    remove(world, a.view);
    return true;
  });
  auto add = [&](const std::vector<AdService::AreaAd>& list, bool native) {
    for (const AdService::AreaAd& ad : list) {
      Object* area = ad.area.get();
      if (!area) continue;
      const bool known = std::any_of(areas_.begin(), areas_.end(), [&](const InArea& a) {
        return a.native == native && a.placement == ad.placement && a.area == area;
      });
      if (known) continue;
      Object* made = build(world.scene(), native ? "ads/native" : "ads/icon", *area,
                           houseAdOf(ads.config(), ad.placement),
                           native ? AdFormat::Native : AdFormat::Icon, ad.placement);
      // Stored even when made is null, so a prefab that does not load is tried once for this area
      // and not on every frame.
      areas_.push_back({area, made, ad.placement, native});
    }
  };
  add(ads.nativeAds(), true);
  add(ads.iconAds(), false);
}

}  // namespace cb
