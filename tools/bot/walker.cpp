#include "tools/bot/walker.hpp"

#include "engine/core/world.hpp"
#include "platform/walker/joystick.hpp"
#include "platform/walker/walking_character.hpp"
#include "tools/bot/scene_index.hpp"

namespace bot {
namespace {

// Far enough past the stick's rim that the push is always a full one.
constexpr float kPush = 300;

}  // namespace

cb::Object* StickWalker::stick() const {
  cb::Joystick* s = scene_.find<cb::Joystick>(
      [](const cb::Joystick& j) { return j.enabled() && j.storeKeyX == cb::Joystick::kStoreKeyX; });
  return s ? &s->object() : nullptr;
}

bool StickWalker::walk(Ground from, Ground to, float near) {
  const Ground way = to - from;
  if (way.length() <= near) {
    stop();
    return true;
  }
  cb::Object* s = stick();
  const cb::WalkingCharacter* walker = scene_.first<cb::WalkingCharacter>();
  const cb::Object* camera =
      walker && walker->camera ? walker->camera.get() : scene_.world().scene().find("Main Camera");
  const auto centre = s ? fingers_.centreOf(*s) : std::nullopt;
  if (!centre || !camera) {
    stop();
    return false;
  }
  // The stick is read in the camera's view: up is the camera's heading on the ground.
  const Ground ahead = unit(onGround(camera->transform().forward()));
  const Ground direction = unit(way);
  const float sideways = dot(direction, rightOf(ahead)), forwards = dot(direction, ahead);
  if (!fingers_.isDown(Fingers::kStick))
    fingers_.touch(Fingers::kStick, *centre);
  else
    fingers_.touch(Fingers::kStick, *centre + cb::Vec2{sideways, -forwards} * kPush);
  return false;
}

}  // namespace bot
