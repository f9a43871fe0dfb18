#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/image.hpp"

namespace game {

/// The bus's boost: a nitro bar charged in pick-up zones and drained while the nitro button
/// is held, a push along the bus, two afterburners and a wider view while boosting. It also
/// knocks over the barriers the bus drives into.
class VehicleNitro : public cb::Behaviour {
 public:
  enum class Mode { Acceleration = 0, Impulse = 1 };

  Mode mode = Mode::Acceleration;
  /// Strength of the push.
  float value = 10;
  /// No push at or above this speed.
  float maxVelocity = 50;
  /// The camera's normal field of view, and the widest one while boosting.
  float startLook = 60;
  float EndLook = 75;
  /// The nitro button is held.
  bool NitroClicked = false;
  /// Its fill amount is the charge.
  cb::Ref<cb::Image> nitrobar;
  /// The bus is inside a nitro pick-up zone.
  bool nitrobarimage = false;
  cb::Ref<cb::Object> Car1AfterBurner1;
  cb::Ref<cb::Object> Car1AfterBurner2;
  cb::Ref<cb::Rigidbody> m_rigidbody;
  /// A boost was applied in the current physics step.
  bool isNitro = false;
  /// "SelectedMode" as read on start.
  int Selectedmode = 0;

  void onEnable() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onTriggerEnter(cb::Collider& other) override;
  void onTriggerExit(cb::Collider& other) override;

  void NitroButtonClickedDown1();
  void NitroButtonClickedUp1();

 private:
  /// The nitro button belongs to the first level controller of the scene.
  void showNitroButton(bool shown);
  bool belowTopSpeed() const;
  static void showPickup(cb::Object& pickup, bool shown);
};

}  // namespace game
