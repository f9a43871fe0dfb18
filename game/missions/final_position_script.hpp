#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "game/missions/passenger_bay.hpp"

namespace game {

/// The end of a route: parks the bus, opens the door by itself after 1.5 seconds, lets one
/// passenger off and completes the level when the passenger is out.
class FinalPositionScript : public PassengerBay {
 public:
  /// Passengers let off at the final position; a count of its own, apart from the stops'.
  static inline int PassengerCount = 0;

  /// The passengers who get off here, hidden until the door opens.
  cb::Ref<cb::Object> Characters;

  void ActivateParking() override;
  void DoorOpenButtonClicked() override;
  void DriveBusAgain() override;

 protected:
  int& passengerCount() const override { return PassengerCount; }
};

}  // namespace game
