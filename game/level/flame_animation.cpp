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
    co_await cb::waitSeconds(time);
    cb::Image* image = Flame.get();
    if (image) image->setEnabled(true);
    for (const std::string* frame : frames) {
      if (image) image->sprite = *frame;
      co_await cb::waitSeconds(time);
      image = Flame.get();
    }
    if (image) image->setEnabled(false);
  }
}

CB_REGISTER(FlameAnimation) {
  c.field("flame1", &FlameAnimation::flame1);
  c.field("flame2", &FlameAnimation::flame2);
  c.field("flame3", &FlameAnimation::flame3);
  c.field("flame4", &FlameAnimation::flame4);
  c.field("Flame", &FlameAnimation::Flame);
  c.field("time", &FlameAnimation::time);
}

}  // namespace game
