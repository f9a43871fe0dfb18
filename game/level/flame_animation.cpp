/*
 * Starts one endless routine that blanks the picture, then steps through the four names, one wait
 * apiece.
 */
#include "game/level/flame_animation.hpp"

#include "engine/core/register.hpp"

namespace game {

void FlameAnimation::start() {
  time = 0.03f;
  startRoutine(Flaming());
}

cb::Routine FlameAnimation::Flaming() {
  const std::string* const frames[] = {&flame1, &flame2, &flame3, &flame4};
  for (;;) {
    // The gap: with 0.03 seconds a round takes five waits, 0.15 seconds.
    co_await cb::waitSeconds(time);
    cb::Image* image = Flame.get();
    if (image) image->setEnabled(true);
    for (const std::string* frame : frames) {
      if (image) image->sprite = *frame;
      co_await cb::waitSeconds(time);
      // Fetched again after the wait, since the picture may have gone meanwhile.
      image = Flame.get();
    }
    if (image) image->setEnabled(false);
  }
}

CB_REGISTER(FlameAnimation) {
  CB_FIELD(c, flame1);
  CB_FIELD(c, flame2);
  CB_FIELD(c, flame3);
  CB_FIELD(c, flame4);
  CB_FIELD(c, Flame);
  CB_FIELD(c, time);
}

}  // namespace game
