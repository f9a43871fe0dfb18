#pragma once

// The scene names of what both kinds of passenger bay share, registered in the order the
// bays declare them.

#include "engine/core/register.hpp"
#include "game/missions/passenger_bay.hpp"

namespace game {

template <class Bay>
void describeBayParking(cb::ClassBuilder<Bay>& c) {
  c.field("isInParkingPosition", &PassengerBay::isInParkingPosition);
  c.field("isReadyTostartParking", &PassengerBay::isReadyTostartParking);
  c.field("parkingImage", &PassengerBay::parkingImage);
  c.field("MainCamera", &PassengerBay::MainCamera);
  c.field("ParkingCamera", &PassengerBay::ParkingCamera);
  c.field("Buses", &PassengerBay::Buses);
}

template <class Bay>
void describeBaySteps(cb::ClassBuilder<Bay>& c) {
  c.op("ActivateParking", &Bay::ActivateParking);
  c.op("DoorOpenButtonClicked", &Bay::DoorOpenButtonClicked);
  c.op("DriveBusAgain", &Bay::DriveBusAgain);
}

}  // namespace game
