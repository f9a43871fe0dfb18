/*
 * Turns objects at a steady rate by scaling each turn with the frame time.
 */
#include "game/scenery/rotation_script.hpp"

#include "engine/core/register.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"

namespace game {

void RotationScript::update() {
  // Speed 50, factor (0, 2, 0) and a 0.1 second frame give 10 degrees about world y.
  transform().rotate(RotateFactor * (speed * world().time().deltaTime()), cb::Space::World);
}

void BusRotation::update() { transform().rotate({0, kSpeed * world().time().deltaTime(), 0}); }

CB_REGISTER(RotationScript) {
  CB_FIELD(c, speed);
  CB_FIELD(c, RotateFactor);
}

CB_REGISTER(BusRotation) {}

}  // namespace game
