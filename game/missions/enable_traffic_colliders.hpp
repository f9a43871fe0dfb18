#pragma once

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/physics/primitive_colliders.hpp"

namespace game {

/// Switches the traffic cars' colliders on one second into the level; until then they keep
/// the state the scene gave them.
class EnableTrafficColliders : public cb::Behaviour {
 public:
  std::vector<cb::Ref<cb::BoxCollider>> trafficCars;

  void start() override;
  void EnableBoxCollidersOfTrafficCars();
};

}  // namespace game
