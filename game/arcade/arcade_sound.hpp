#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"

namespace game {

/// Keeps its object's sound switched on exactly while the arcade sound switch is on.
class SoundsActive_if : public cb::Behaviour {
 public:
  // Also when shown, before a sound that plays when shown can start.
  void onEnable() override;
  void update() override;

 private:
  void follow();
};

/// Gives its object's sound the volume of the settings slider, and keeps it for the sounds
/// of the arcade scenes that come later.
class audio_manager : public cb::Behaviour {
 public:
  /// The volume slider's own value in the scenes: the sounds start there before any slider
  /// has run.
  static constexpr float kSliderStart = 1;

  /// Holds the slider widget.
  cb::Ref<cb::Object> slider;
  /// The volume the last slider set.
  static inline float value_volume = kSliderStart;

  void update() override;
};

/// Gives its object's sound the arcade volume when it is created.
class audio_volume : public cb::Behaviour {
 public:
  void awake() override;
};

}  // namespace game
