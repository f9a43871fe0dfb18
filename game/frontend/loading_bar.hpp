#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/core/register.hpp"

namespace game {

/// The loading bar that every front-end screen carries over its waits. It only decorates a
/// wait: each screen loads its next scene after a fixed delay, full bar or not.
class LoadingBarScreen : public cb::Behaviour {
 public:
  /// An object with the fill image.
  cb::Ref<cb::Object> LoadingBar;
  /// An object with the percent text.
  cb::Ref<cb::Object> TextIndicator;
  /// The caption, hidden once the bar is full.
  cb::Ref<cb::Object> TextLoading;
  /// Progress, 0 to 100; nothing resets it.
  float currentAmount = 0;
  /// Progress per second of game time.
  float speed = 0;
  /// The bar runs while set.
  bool check = false;

  void start() override;
  void update() override { stepLoadingBar(); }

 protected:
  /// The bar's frame step, while `check` is set.
  void stepLoadingBar();
};

/// Registers the bar's six fields on a screen class.
template <class Screen>
void describeLoadingBar(cb::ClassBuilder<Screen>& c) {
  CB_FIELD(c, LoadingBar);
  CB_FIELD(c, TextIndicator);
  CB_FIELD(c, TextLoading);
  CB_FIELD(c, currentAmount);
  CB_FIELD(c, speed);
  CB_FIELD(c, check);
}

}  // namespace game
