/*
 * Fades images from opaque to their own alpha in unscaled time, then switches itself off. awake
 * records the alphas that show blends toward by index, so images must not grow or change order
 * afterwards.
 */
#include "game/ui/fade_in.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"

namespace game {

void FadeIn::awake() {
  alphas_.clear();
  for (const cb::Ref<cb::Image>& image : images) alphas_.push_back(image ? image->color.a : 1.0f);
  // Without a positive time update must not run, as it divides by seconds.
  const bool fades = seconds > 0;  // a NaN does not
  show(fades ? 0 : 1);
  if (!fades) setEnabled(false);
}

void FadeIn::update() {
  // Counted from the frame the screen opens on, which shows them opaque.
  if (opened_) elapsed_ += world().time().unscaledDeltaTime();
  opened_ = true;
  const float part = std::min(elapsed_ / seconds, 1.0f);
  show(part);
  if (part >= 1) setEnabled(false);
}

void FadeIn::show(float part) {
  // Eases both ends: a part of 0.25 gives 0.0625 * 2.5 = 0.15625.
  const float eased = part * part * (3 - 2 * part);
  for (std::size_t i = 0; i < images.size(); ++i)
    if (cb::Image* image = images[i].get()) image->color.a = std::lerp(1.0f, alphas_[i], eased);
}

CB_REGISTER(FadeIn) {
  CB_FIELD(c, images);
  CB_FIELD(c, seconds);
}

}  // namespace game
