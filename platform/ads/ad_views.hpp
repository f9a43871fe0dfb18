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

/// The face of one ad on screen: its texts and picture come from a house ad, and a touch on
/// it goes back to the service.
class AdView : public Behaviour {
 public:
  Ref<Text> title;
  Ref<Text> caption;
  /// Receives the house ad's picture, stretched to fill it.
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
  int placement() const { return placement_; }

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

/// A picture drawn at its own size (its widget's sizeDelta), scaled evenly to fit its
/// parent's area whatever that area's shape, so a bus keeps round wheels on a banner and on a
/// full screen alike.
class AdArt : public Behaviour {
 public:
  void lateUpdate() override { fit(); }
  void fit();
};

/// Moves its widget back and forth (or round and round) on real time, for the moving parts
/// of a picture: a bus that drives by, road markings that stream past.
class AdMotion : public Behaviour {
 public:
  Vec2 travel{100, 0};
  float seconds = 2;
  /// Runs from start to end and jumps back, instead of swinging back and forth.
  bool loop = true;

  void start() override;
  void update() override;

 private:
  Vec2 home_;
  float t_ = 0;
};

}  // namespace cb
