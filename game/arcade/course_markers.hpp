#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"

namespace game {

/// A gate on the course: the car passing it brings the hints back after a fall and lights
/// its two effects.
class to_active : public cb::Behaviour {
 public:
  cb::Ref<cb::Object> p1;
  cb::Ref<cb::Object> p2;

  void start() override;
  void onTriggerEnter(cb::Collider& other) override;
  void off_particel();
};

/// A hint that goes away once a fall has put the car back at the start.
class if_Active : public cb::Behaviour {
 public:
  void update() override;
};

/// A landing zone: says when the car comes down on it.
class for_landing : public cb::Behaviour {
 public:
  void onTriggerEnter(cb::Collider& other) override;
};

}  // namespace game
