#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/image.hpp"

namespace cb {
class VehicleCamera;
}

namespace game {

class ParkingAid;

/// The hotel's final bay, where the attendant parks the bus: once the bar is full the bus is
/// frozen, the camera circles it, and the level completes six seconds later.
class Hotelfinallparking : public cb::Behaviour {
 public:
  cb::Ref<cb::Image> parkingimage;
  /// The bus is in the bay.
  bool Isfinalparking = false;
  /// Buses 1 … 4 and what the vehicle camera follows on each.
  cb::Ref<cb::Object> car1;
  cb::Ref<cb::Object> car2;
  cb::Ref<cb::Object> car3;
  cb::Ref<cb::Object> car4;
  cb::Ref<cb::Object> car1com;
  cb::Ref<cb::Object> car2com;
  cb::Ref<cb::Object> car3com;
  cb::Ref<cb::Object> car4com;

  /// Degrees the camera target turns each frame while the bus rests in the bay.
  static constexpr float kTurnPerFrame = 0.5f;

  void start() override;
  void update() override;
  void onTriggerEnter(cb::Collider& other) override;
  void onTriggerExit(cb::Collider& other) override;

  void ShowgameComplete();

 private:
  void restInBay();

  cb::Ref<ParkingAid> aid_;
  /// The child "parking path": the guide to this bay.
  cb::Ref<cb::Object> parkingPath_;
  // Found on the first frame at rest: the camera is asked every frame after.
  cb::Ref<cb::VehicleCamera> camera_;
  bool completionScheduled_ = false;
};

}  // namespace game
