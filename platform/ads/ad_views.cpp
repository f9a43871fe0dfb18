/*
 * Keeps the ads on screen in step with the ad service. present() fills in the fixed texts and
 * picture and remembers the format and placement, which Click() hands back to the service. After
 * that each update() runs refresh(), which reads the service's current state and writes it to the
 * widgets. The views run no clock of their own, and Close() only passes the request on to the
 * service.
 */
#include "platform/ads/ad_views.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/pictures.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "platform/ads/ad_service.hpp"

namespace cb {

namespace {

// A handle that resolves to nothing is skipped, so a view may lack some of its widgets.
void setText(const Ref<Text>& text, std::string value) {
  if (Text* t = text.get()) t->text = std::move(value);
}

void setFill(const Ref<Image>& image, float amount) {
  if (Image* i = image.get()) i->setFillAmount(amount);
}

}  // namespace

AdService& AdView::service() const { return world().service<AdService>(); }

void AdView::present(const HouseAd& ad, AdFormat format, int placement) {
  format_ = format;
  placement_ = placement;
  setText(title, ad.title);
  setText(caption, ad.caption);
  if (Object* slot = artSlot.get(); slot && !ad.picture.empty())
    if (Image* image = slot->getComponent<Image>())
      image->sprite = std::string(pictures::kPrefix) + ad.picture;
  refresh();
}

void AdView::Click() { service().clickAd(format_, placement_); }

void InterstitialView::refresh() {
  const AdService& ads = service();
  const AdService::Interstitial* shown = ads.interstitial();
  // With no interstitial showing, the widgets keep their last values.
  if (!shown) return;
  const float left = ads.interstitialCountdown();
  const float total = ads.config().interstitialCountdown;
  // Rounded up, so 2.3 s left reads "3", and the text goes blank just when the close button
  // becomes usable.
  setText(countdown, left > 0 ? std::to_string(int(std::ceil(left))) : std::string());
  setFill(countdownRing, total > 0 ? left / total : 0);
  if (Button* close = closeButton.get()) close->interactable = left <= 0;
  if (Object* icon = closeIcon.get()) icon->setActive(left <= 0);
  if (Image* bar = progress.get()) {
    const bool video = shown->style == InterstitialStyle::Video;
    bar->object().setActive(video);
    if (video)
      bar->setFillAmount(shown->shownFor / std::max(ads.config().rewardedVideoSeconds, 0.1f));
  }
}

void InterstitialView::Close() { service().closeInterstitial(); }

void RewardedVideoView::refresh() {
  const AdService& ads = service();
  const AdService::RewardedVideo* shown = ads.rewardedVideo();
  if (!shown) return;
  // The floor of 0.1 s keeps the division below from dividing by zero when the configured length
  // is 0.
  const float total = std::max(ads.config().rewardedVideoSeconds, 0.1f);
  setFill(progress, shown->watched / total);
  // With a 30 s video watched for 12.4 s, 17.6 s remain and the status says 18.
  const int left = int(std::ceil(std::max(0.0f, total - shown->watched)));
  setText(status, shown->completed ? "Reward earned!" : "Reward in " + std::to_string(left) + " s");
  setText(closeLabel, shown->completed ? "Collect" : "Skip");
}

void RewardedVideoView::Close() { service().closeRewardedVideo(); }

CB_REGISTER(AdView) {
  CB_FIELD(c, title);
  CB_FIELD(c, caption);
  CB_FIELD(c, artSlot);
  CB_OP(c, Click);
}

CB_REGISTER(InterstitialView) {
  c.base<AdView>();
  CB_FIELD(c, countdown);
  CB_FIELD(c, countdownRing);
  CB_FIELD(c, closeButton);
  CB_FIELD(c, closeIcon);
  CB_FIELD(c, progress);
  CB_OP(c, Close);
}

CB_REGISTER(RewardedVideoView) {
  c.base<AdView>();
  CB_FIELD(c, progress);
  CB_FIELD(c, status);
  CB_FIELD(c, closeLabel);
  CB_OP(c, Close);
}

}  // namespace cb
