#pragma once

// The scene names of what both kinds of passenger bay share, registered in the order the
// bays declare them.

#include "engine/core/register.hpp"
#include "game/missions/passenger_bay.hpp"

namespace game {

template <class Bay>
void describeBayParking(cb::ClassBuilder<Bay>& c) {
  CB_FIELD(c, isInParkingPosition);
  CB_FIELD(c, isReadyTostartParking);
  CB_FIELD(c, parkingImage);
  CB_FIELD(c, MainCamera);
  CB_FIELD(c, ParkingCamera);
  CB_FIELD(c, Buses);
}

template <class Bay>
void describeBaySteps(cb::ClassBuilder<Bay>& c) {
  CB_OP(c, ActivateParking);
  CB_OP(c, DoorOpenButtonClicked);
  CB_OP(c, DriveBusAgain);
}

}  // namespace game
