#include "game/level/steering_wheel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/pointer_events.hpp"

namespace game {

namespace {
// Closer to the centre than this, a finger's angle jumps about too much to steer by.
constexpr float kDeadRadius = 20;
constexpr float kAtRest = 1e-3f;

// Degrees (0 … 180) between the screen's up and the way from the centre to the touch.
float angleFromUp(cb::Vec2 center, cb::Vec2 touch) {
  const cb::Vec2 d = touch - center;
  const float length = d.length();
  if (length <= 0) return 0;
  // Screen pixels grow downwards: up is −y.
  return std::acos(std::clamp(-d.y / length, -1.0f, 1.0f)) * cb::kRadToDeg;
}
}  // namespace

void SteeringWheel::start() {
  cb::Graphic* picture = UI_Element.get();
  if (!picture) return;
  cb::Object& o = picture->object();
  rectT = o.getComponent<cb::Widget>();
  auto* events = o.getComponent<cb::PointerEvents>();
  if (!events) events = &o.addComponent<cb::PointerEvents>();
  events_ = events;
  // The picture may outlive the wheel.
  const cb::Ref<SteeringWheel> self = this;
  events->downListeners.add([self](const cb::PointerData& e) {
    if (self) self->PressEvent(e);
  });
  events->dragListeners.add([self](const cb::PointerData& e) {
    if (self) self->DragEvent(e);
  });
  events->upListeners.add([self](const cb::PointerData& e) {
    if (self) self->ReleaseEvent(e);
  });
  findCenter();
}

void SteeringWheel::findCenter() {
  if (const cb::Widget* rect = rectT.get()) {
    const auto corners = rect->corners();
    centerPoint = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
  }
}

void SteeringWheel::PressEvent(const cb::PointerData& e) {
  // The screen may have changed size since start.
  findCenter();
  wheelBeingHeld = true;
  wheelPrevAngle = angleFromUp(centerPoint, e.position);
}

void SteeringWheel::DragEvent(const cb::PointerData& e) {
  const float angle = angleFromUp(centerPoint, e.position);
  if ((e.position - centerPoint).length() > kDeadRadius) {
    const float change = angle - wheelPrevAngle;
    wheelAngle += e.position.x > centerPoint.x ? change : -change;
  }
  wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
  wheelPrevAngle = angle;
}

void SteeringWheel::ReleaseEvent(const cb::PointerData& e) {
  DragEvent(e);
  wheelBeingHeld = false;
}

void SteeringWheel::update() {
  // A picture hidden under the finger never hears it come up: the wheel is let go.
  if (wheelBeingHeld && (!events_ || events_->heldCount() == 0)) wheelBeingHeld = false;
  if (!wheelBeingHeld && std::abs(wheelAngle) > kAtRest) {
    const float step = wheelReleasedSpeed * world().time().deltaTime();
    if (std::abs(step) > std::abs(wheelAngle))
      wheelAngle = 0;
    else
      wheelAngle -= std::copysign(step, wheelAngle);
  }
  if (cb::Graphic* picture = UI_Element.get())
    picture->transform().setLocalRotation(cb::Quat::euler(0, 0, -wheelAngle));
  if (cb::Object* controls = InputController.get())
    controls->sendMessage("SetSteerInput", GetClampedValue());
}

void SteeringWheel::onDisable() {
  // Put away (the buttons were chosen), it neither steers nor keeps a turn for later.
  wheelBeingHeld = false;
  wheelAngle = 0;
  if (cb::Object* controls = InputController.get()) controls->sendMessage("SetSteerInput", 0.0f);
}

CB_REGISTER(SteeringWheel) {
  CB_FIELD(c, UI_Element);
  CB_FIELD(c, rectT);
  CB_FIELD(c, centerPoint);
  CB_FIELD(c, maximumSteeringAngle);
  CB_FIELD(c, wheelReleasedSpeed);
  CB_FIELD(c, wheelAngle);
  CB_FIELD(c, wheelPrevAngle);
  CB_FIELD(c, wheelBeingHeld);
  CB_FIELD(c, InputController);
}

}  // namespace game
