#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/widget.hpp"

namespace game {

/// The on-screen steering wheel: a picture turned with a finger, up to
/// `maximumSteeringAngle` either way, that turns back to the centre when let go. Every frame
/// it sends its turn to `InputController` as "SetSteerInput".
class SteeringWheel : public cb::Behaviour {
 public:
  cb::Ref<cb::Graphic> UI_Element;
  cb::Ref<cb::Widget> rectT;
  /// The wheel's centre in screen pixels.
  cb::Vec2 centerPoint;
  float maximumSteeringAngle = 200;
  /// Degrees per second of the let-go wheel's turn back.
  float wheelReleasedSpeed = 200;
  /// Degrees, positive clockwise.
  float wheelAngle = 0;
  /// The finger's angle at the previous event.
  float wheelPrevAngle = 0;
  bool wheelBeingHeld = false;
  cb::Ref<cb::Object> InputController;

  void start() override;
  void update() override;
  void onDisable() override;

  void PressEvent(const cb::PointerData& e);
  void DragEvent(const cb::PointerData& e);
  void ReleaseEvent(const cb::PointerData& e);
  /// −1 … 1.
  float GetClampedValue() const { return wheelAngle / maximumSteeringAngle; }
  float GetAngle() const { return wheelAngle; }

 private:
  /// centerPoint from the corners of rectT.
  void findCenter();

  cb::Ref<cb::PointerEvents> events_;
};

}  // namespace game
