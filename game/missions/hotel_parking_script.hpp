#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/image.hpp"

namespace game {

class ParkingAid;

/// The hotel's drop-off bay: parks the bus when the bar is full, offers the exit button and
/// guides the player on foot to the parking attendant.
class HotelParkingScript : public cb::Behaviour {
 public:
  /// The parking bar; drawn while the bus is in the bay.
  cb::Ref<cb::Image> parkingimage;
  /// The bus is in the bay.
  bool isparkingtrue = false;
  /// The bodies of buses 1 … 4.
  cb::Ref<cb::Rigidbody> car1;
  cb::Ref<cb::Rigidbody> car2;
  cb::Ref<cb::Rigidbody> car3;
  cb::Ref<cb::Rigidbody> car4;
  /// The bar's holder, hidden once parked.
  cb::Ref<cb::Object> parkingimageobject;
  cb::Ref<cb::Object> exitcarbutton;
  /// The path guide to this bay.
  cb::Ref<cb::Object> hotelparkingpath;
  /// Shown once parked; its confirmation calls OKhotelparkingobjectivedialougeclicked.
  cb::Ref<cb::Object> hotelparkingobjectivedialouge;
  /// The path guide to the attendant.
  cb::Ref<cb::Object> parkingboypath;

  void start() override;
  void update() override;
  void onTriggerEnter(cb::Collider& other) override;
  void onTriggerExit(cb::Collider& other) override;

  /// Acts once, in the frame in which the bar becomes full.
  void PlayerParkingPostionTransform();
  void OKhotelparkingobjectivedialougeclicked();

 private:
  cb::Ref<ParkingAid> aid_;
};

}  // namespace game
