#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace cb {

class AdService;
struct HouseAd;
enum class AdFormat;

/// The face of one ad on screen: its texts and its picture (rendered from one of the game's
/// own scenes) come from a house ad, and a touch on it goes back to the service.
class AdView : public Behaviour {
 public:
  Ref<Text> title;
  Ref<Text> caption;
  /// An image that shows the house ad's picture.
  Ref<Object> artSlot;

  /// Called by the overlay once, after the view is built.
  void present(const HouseAd& ad, AdFormat format, int placement);
  /// The player touched the ad.
  void Click();
  void update() override { refresh(); }

 protected:
  /// Brings what changes while the ad shows up to date: also before its first frame.
  virtual void refresh() {}
  AdService& service() const;

 private:
  AdFormat format_{};
  int placement_ = -1;
};

/// A full-screen house ad: a countdown ring, then a close button; a bar that fills for the
/// video style.
class InterstitialView : public AdView {
 public:
  Ref<Text> countdown;
  Ref<Image> countdownRing;
  Ref<Button> closeButton;
  Ref<Object> closeIcon;
  Ref<Image> progress;  // video style only

  void Close();

 protected:
  void refresh() override;
};

/// A rewarded video: a bar that fills as it plays, what the reward waits for, and a close
/// button that pays only once the video has played to its end.
class RewardedVideoView : public AdView {
 public:
  Ref<Image> progress;
  Ref<Text> status;
  Ref<Text> closeLabel;

  void Close();

 protected:
  void refresh() override;
};

}  // namespace cb
