#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "game/missions/passenger_bay.hpp"

namespace game {

/// A passenger stop on the route: parks the bus, boards one passenger at the press of the
/// open-door button, then shows the next objective and removes itself.
class ParkingPositionScript : public PassengerBay {
 public:
  /// Passengers boarded at the current stop; one count shared by every stop.
  static inline int PassengerCount = 0;

  /// Its press opens the door.
  cb::Ref<cb::Object> OpenGateButton;
  /// The next objective: the next stop or the final position.
  cb::Ref<cb::Object> FinalPosition;

  void ActivateParking() override;
  void DoorOpenButtonClicked() override;
  void DriveBusAgain() override;

 protected:
  int& passengerCount() const override { return PassengerCount; }
};

}  // namespace game
