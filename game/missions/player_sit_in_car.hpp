#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"

namespace game {

/// On the walking character: offers the enter button while it stands by a bus, and puts the
/// player in the driver's seat when it is pressed.
class PlayerSitInCar : public cb::Behaviour {
 public:
  /// What the vehicle camera follows while bus 1 … 4 is driven.
  cb::Ref<cb::Object> carCom1;
  cb::Ref<cb::Object> carCom2;
  cb::Ref<cb::Object> carCom3;
  cb::Ref<cb::Object> carCom4;
  cb::Ref<cb::Object> player;
  cb::Ref<cb::Object> enterCarButton;
  cb::Ref<cb::Object> joystick;
  cb::Ref<cb::Object> exitButton;

  void start() override;
  void onTriggerEnter(cb::Collider& other) override;
  void onTriggerStay(cb::Collider& other) override;
  void onTriggerExit(cb::Collider& other) override;

  void EnterButtonClicked();
};

}  // namespace game
