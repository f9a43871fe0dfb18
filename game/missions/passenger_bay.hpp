#pragma once

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/image.hpp"

namespace game {

class ParkingAid;

/// A marked bay where passengers get on or off: once the bus has stood in the bay's volume
/// for one second of game time, every bus is snapped into the bay and frozen, and a passenger
/// walks between the stop and the bus. The stops and the final position are its two kinds.
class PassengerBay : public cb::Behaviour {
 public:
  /// The bus is inside the bay's volume.
  bool isInParkingPosition = false;
  /// The bus has been parked here; set once, never cleared.
  bool isReadyTostartParking = false;
  /// The parking bar: fills in one second while the bus stands in the bay.
  cb::Ref<cb::Image> parkingImage;
  cb::Ref<cb::Object> MainCamera;
  /// Shows the bay while the bus is parked.
  cb::Ref<cb::Object> ParkingCamera;
  /// The four buses, the first four children of "Cars", taken on start.
  std::vector<cb::Ref<cb::Object>> Buses;
  /// This bay's passenger has got on or off; the bay is done.
  bool isPassengerIsInTheBus = false;

  void start() override;
  void update() override;
  void onTriggerEnter(cb::Collider& other) override;
  void onTriggerExit(cb::Collider& other) override;

  /// Parks every bus in this bay.
  virtual void ActivateParking() = 0;
  /// The passenger's walk begins.
  virtual void DoorOpenButtonClicked() = 0;
  /// The passenger has arrived.
  virtual void DriveBusAgain() = 0;

 protected:
  /// The passengers counted for this kind of bay, shared by every bay of the kind.
  virtual int& passengerCount() const = 0;
  /// The first two steps of parking: the bar back to 0, every bus snapped into the bay and
  /// frozen at its own height.
  void snapBuses();
  /// Hands every bus back to the vehicle physics.
  void releaseBuses();
  /// The first waiting passenger (the first child of this bay's "Characters") starts walking.
  void walkPassenger();
  /// The bay's first child, its marker.
  void hideMarker();
  void hideArrow();

 private:
  cb::Ref<ParkingAid> aid_;
};

}  // namespace game
