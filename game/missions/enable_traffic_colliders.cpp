#include "game/missions/enable_traffic_colliders.hpp"

#include "engine/core/register.hpp"
#include "game/missions/mission_wiring.hpp"

namespace game {

void EnableTrafficColliders::start() { invoke("EnableBoxCollidersOfTrafficCars", 1); }

void EnableTrafficColliders::EnableBoxCollidersOfTrafficCars() {
  for (const cb::Ref<cb::BoxCollider>& collider : trafficCars) setSwitchedOn(collider, true);
}

CB_REGISTER(EnableTrafficColliders) {
  c.field("trafficCars", &EnableTrafficColliders::trafficCars);
  c.op("EnableBoxCollidersOfTrafficCars", &EnableTrafficColliders::EnableBoxCollidersOfTrafficCars);
}

}  // namespace game
