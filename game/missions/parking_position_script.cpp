/*
 * Supplies a stop's own steps to the shared bay logic: parking swaps to the bay's camera and
 * offers the door button, the button sends the passenger walking, and driving on restores the
 * camera, frees the buses and shows the next objective.
 */
#include "game/missions/parking_position_script.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/missions/bay_fields.hpp"
#include "game/missions/mission_wiring.hpp"

namespace game {

void ParkingPositionScript::ActivateParking() {
  snapBuses();
  setShown(MainCamera, false);
  setShown(ParkingCamera, true);
  setShown(OpenGateButton, true);
  hideMarker();
  hideArrow();
}

void ParkingPositionScript::DoorOpenButtonClicked() {
  walkPassenger();
  setShown(OpenGateButton, false);
}

void ParkingPositionScript::DriveBusAgain() {
  // The base update calls this while the count is 1 and this flag is false, so setting it stops a
  // repeat.
  isPassengerIsInTheBus = true;
  setShown(MainCamera, true);
  setShown(ParkingCamera, false);
  releaseBuses();
  setShown(FinalPosition, true);
  world().destroy(object());
}

CB_REGISTER(ParkingPositionScript) {
  describeBayParking(c);
  CB_FIELD(c, OpenGateButton);
  CB_FIELD(c, isPassengerIsInTheBus);
  CB_FIELD(c, FinalPosition);
  describeBaySteps(c);
}

}  // namespace game
