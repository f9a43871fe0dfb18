/*
 * Multiplies colour and tint per channel, so tinting leaves the configured `color` untouched.
 */
#include "engine/ui/graphic.hpp"

#include "engine/core/register.hpp"

namespace cb {

Color Graphic::drawColor() const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

CB_REGISTER(Graphic) {
  CB_FIELD(c, color);
  CB_FIELD(c, raycastTarget);
}

}  // namespace cb
