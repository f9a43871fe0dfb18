/*
 * Turns the object by one angle per frame about each axis switched on, one turn after another in
 * the order x, y, z.
 */
#include "game/scenery/auto_rotate.hpp"

#include "engine/core/register.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "game/arcade/car_selection.hpp"

namespace game {

void AutoRotate::update() {
  const float a = m_Speed * world().time().deltaTime();
  if (x) transform().rotate({a, 0, 0});
  if (y) transform().rotate({0, a, 0});
  if (z) transform().rotate({0, 0, a});
  // Once the first frame has turned, this replaces any m_Speed set in the scene.
  if (car) m_Speed = car_selection::pressed ? kNitroSpeed : kStandSpeed;
}

CB_REGISTER(AutoRotate) {
  CB_FIELD(c, m_Speed);
  CB_FIELD(c, x);
  CB_FIELD(c, y);
  CB_FIELD(c, z);
  CB_FIELD(c, car);
}

}  // namespace game
