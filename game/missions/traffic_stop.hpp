#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/image.hpp"

namespace game {

/// On a traffic car the bus can stop: the car halts when the bus comes up behind it and the
/// stop-car button shows; pressing it pulls the car over and puts the player on foot. The car
/// drives on when the bus's trigger leaves its volume, and not before: a signal that lets its
/// lane go leaves it where the bus holds it.
class TrafficStop : public cb::Behaviour {
 public:
  cb::Ref<cb::Object> stopcarButton;
  /// The button's picture, drawn apart from the button being shown: off from a pull-over
  /// until the bus leaves the pulled-over car.
  cb::Ref<cb::Image> stopcarbuttonimage;
  /// The pull-over path guide.
  cb::Ref<cb::Object> parkingpath;
  /// The traffic car the bus came up to last, shared by every traffic car.
  static inline cb::Ref<cb::Object> TrafficCar;
  /// The car whose wheels the wheel steps switch.
  cb::Ref<cb::Object> car;

  void start() override;
  void onTriggerEnter(cb::Collider& other) override;
  void onTriggerExit(cb::Collider& other) override;

  void WheelRotationFalse();
  void WheelRotationTrue();
  void StopCarClicked();
  /// Whether the bus's trigger is in the car's volume, holding the car.
  bool holdsCar() const { return busBehind_; }

 private:
  void spinWheels(bool on);
  bool busBehind_ = false;
};

}  // namespace game
