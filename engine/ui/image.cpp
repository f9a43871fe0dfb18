/*
 * Guards the fill amount, reports unknown sprite names and decides whether an image fully covers
 * what lies beneath.
 */
#include "engine/ui/image.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"
#include "engine/ui/sprites.hpp"

namespace cb {

void Image::setFillAmount(float amount) {
  // A NaN (0 / 0 from a game formula) empties the bar rather than poisoning it.
  fillAmount_ = std::isnan(amount) ? 0 : clamp01(amount);
}

bool Image::opaque() const {
  // Uses the tinted colour, so a button's half-transparent disabled tint makes a solid image count
  // as see-through.
  return frameShapeFromName(sprite) == FrameShape::Rect && drawColor().a >= 1 &&
         (fillMethod == FillMethod::None || fillAmount() >= 1);
}

void Image::awake() {
  if (!isSpriteName(sprite))
    logError("'", object().path(), "': no sprite named '", sprite, "'; drawing a rectangle");
}

CB_REGISTER(Image) {
  c.base<Graphic>();
  CB_FIELD(c, sprite);
  CB_FIELD(c, fillMethod, {"None", "Horizontal", "Vertical", "Radial360"});
  CB_FIELD(c, fillOrigin);
  CB_FIELD(c, fillClockwise);
  // Registered through the member itself rather than setFillAmount(), so fillAmount() clamps again
  // on reading.
  c.field("fillAmount", &Image::fillAmount_);
}

}  // namespace cb
