/*
 * Slows the whole game or one animator, and spins an object by game time, so the spin slows with
 * the clock.
 */
#include "game/arcade/slow_motion.hpp"

#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/animator.hpp"

namespace game {

void slowmotiontest::start() { world().time().setTimeScale(1); }

void slowmotiontest::update() {
  // Only a clock at exactly 1 is slowed; 0 or another scale is left alone.
  if (world().time().timeScale() == 1.0f) world().time().setTimeScale(kSlowScale);
}

void testanimator::start() {
  if (cb::Animator* animator = object().getComponent<cb::Animator>()) animator->speed = kSpeed;
}

void buttonRotate::update() { transform().rotate({0, 0, kSpeed * world().time().deltaTime()}); }

CB_REGISTER(slowmotiontest) {}

CB_REGISTER(testanimator) {}

CB_REGISTER(buttonRotate) {}

}  // namespace game
