/*
 * Schedules a delayed call that switches on the linked box colliders; the call goes by name, so
 * the string must match the method.
 */
#include "game/missions/enable_traffic_colliders.hpp"

#include "engine/core/register.hpp"
#include "game/missions/mission_wiring.hpp"

namespace game {

void EnableTrafficColliders::start() { invoke("EnableBoxCollidersOfTrafficCars", 1); }

void EnableTrafficColliders::EnableBoxCollidersOfTrafficCars() {
  for (const cb::Ref<cb::BoxCollider>& collider : trafficCars) setSwitchedOn(collider, true);
}

CB_REGISTER(EnableTrafficColliders) {
  CB_FIELD(c, trafficCars);
  CB_OP(c, EnableBoxCollidersOfTrafficCars);
}

}  // namespace game
