#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "platform/paths/path_follower.hpp"

namespace game {

/// A traffic car's eyes: a trigger ahead of the car that stops it while another car or a bus
/// stands in the way, and lets it drive on once the way is clear. It stops the car by taking
/// its follower's speed to 0, while signals and the bus's stops pause the follower, so neither
/// lets go of a car that the other still holds.
class TrafficGap : public cb::Behaviour {
 public:
  /// The car's path follower.
  cb::Ref<cb::PathFollower> follower;

  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(cb::Collider& other) override { see(other); }
  void onTriggerStay(cb::Collider& other) override { see(other); }

  bool blocked() const { return blocked_; }

 private:
  void see(const cb::Collider& other);

  float cruise_ = 0;   // the follower's speed on a clear road
  bool seen_ = false;  // something was in the way at the last step's contacts
  bool blocked_ = false;
};

}  // namespace game
