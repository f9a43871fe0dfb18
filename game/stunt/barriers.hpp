#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"

namespace game {

/// On a vehicle: a breakable barrier it hits comes loose, tips over and reacts to nothing
/// further.
class BreakBarriersScript : public cb::Behaviour {
 public:
  void onCollisionEnter(const cb::Collision& collision) override;
};

/// Says "Colliding" on every collision of its object; nothing else.
class CollisionDetection : public cb::Behaviour {
 public:
  void onCollisionEnter(const cb::Collision& collision) override;
};

/// A checkpoint: the car's sensor reaching it takes away the path guide that led there.
class CheckPointScript : public cb::Behaviour {
 public:
  cb::Ref<cb::Object> checkpointpath;

  void start() override;
  void onTriggerEnter(cb::Collider& other) override;
};

}  // namespace game
