/*
 * Both trigger classes run the same step: a collider with the passengers tag adds one to a static
 * counter and its object is then deactivated. They differ only in the counter,
 * ParkingPositionScript's or FinalPositionScript's.
 */
#include "game/missions/passenger_end_positions.hpp"

#include "engine/core/register.hpp"
#include "engine/physics/collider.hpp"
#include "game/missions/final_position_script.hpp"
#include "game/missions/mission_tags.hpp"
#include "game/missions/parking_position_script.hpp"

namespace game {

namespace {
/// A passenger who reaches the end of their walk vanishes and is counted.
void countPassenger(cb::Collider& other, int& count) {
  // Colliders without the tag neither count nor vanish.
  if (!other.compareTag(tags::passengers)) return;
  ++count;
  other.object().setActive(false);
}
}  // namespace

void PassengerEndPosition::onTriggerEnter(cb::Collider& other) {
  countPassenger(other, ParkingPositionScript::PassengerCount);
}

void PassengerEndPositionFinalPosition::onTriggerEnter(cb::Collider& other) {
  countPassenger(other, FinalPositionScript::PassengerCount);
}

CB_REGISTER(PassengerEndPosition) {}
CB_REGISTER(PassengerEndPositionFinalPosition) {}

}  // namespace game
