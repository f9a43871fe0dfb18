#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "platform/art/models/traffic_signal.hpp"

namespace game {

/// Puts a signal's stop volume across its lane while the signal holds the traffic (red, amber,
/// red with amber) and moves it `openOffset` away while the lane may go. A stop volume hears no
/// exit when it is switched off, so moving it off the cars is what lets them go on.
class SignalStopLine : public cb::Behaviour {
 public:
  cb::Ref<cb::TrafficSignal> signal;
  /// Where the volume goes, from its place across the lane, while the signal shows green.
  cb::Vec3 openOffset{0, -10, 0};

  void start() override;
  void update() override;

  /// The volume lies across the lane.
  bool closed() const { return closed_; }

 private:
  void place(bool closed);

  cb::Vec3 across_;  // its place across the lane, as the scene put it
  bool closed_ = true;
};

}  // namespace game
