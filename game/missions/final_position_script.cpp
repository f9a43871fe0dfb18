/*
 * Plays the last stop in steps: ActivateParking snaps the bus and changes cameras, a delayed call
 * by name then starts the passenger's walk, and DriveBusAgain ends the level.
 */
#include "game/missions/final_position_script.hpp"

#include "engine/core/register.hpp"
#include "game/missions/bay_fields.hpp"
#include "game/missions/level_calls.hpp"
#include "game/missions/mission_wiring.hpp"

namespace game {

namespace {
constexpr float kDoorOpenDelay = 1.5f;
}  // namespace

void FinalPositionScript::ActivateParking() {
  snapBuses();
  setShown(MainCamera, false);
  setShown(ParkingCamera, true);
  hideArrow();
  hideMarker();
  invoke("DoorOpenButtonClicked", kDoorOpenDelay);
}

void FinalPositionScript::DoorOpenButtonClicked() {
  // The characters are shown first, so that the passenger is visible when the walk begins.
  setShown(Characters, true);
  walkPassenger();
}

void FinalPositionScript::DriveBusAgain() {
  isPassengerIsInTheBus = true;
  completeLevel(*this);
}

CB_REGISTER(FinalPositionScript) {
  describeBayParking(c);
  CB_FIELD(c, isPassengerIsInTheBus);
  CB_FIELD(c, Characters);
  describeBaySteps(c);
}

}  // namespace game
