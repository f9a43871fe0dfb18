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

FillMethod Image::method() const {
  return fillMethod >= 0 && fillMethod <= 3 ? static_cast<FillMethod>(fillMethod)
                                            : FillMethod::None;
}

void Image::awake() {
  setFillAmount(fillAmount_);
  if (method() != static_cast<FillMethod>(fillMethod)) {
    logError("'", object().path(), "': image fill method ", fillMethod,
             " is not 0..3; drawing unfilled");
    fillMethod = 0;
  }
  if (!isSpriteName(sprite))
    logError("'", object().path(), "': no sprite named '", sprite, "'; drawing a rectangle");
}

void Image::describe(ClassBuilder<Image>& c) {
  c.base<Graphic>();
  c.field("sprite", &Image::sprite);
  c.field("fillMethod", &Image::fillMethod);
  c.field("fillOrigin", &Image::fillOrigin);
  c.field("fillClockwise", &Image::fillClockwise);
  c.field("fillAmount", &Image::fillAmount_);
}

CB_REGISTER(Image) { Image::describe(c); }

}  // namespace cb
