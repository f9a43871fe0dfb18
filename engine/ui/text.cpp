#include "engine/ui/text.hpp"

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"

namespace cb {

TextAlign Text::align() const {
  return alignment >= 0 && alignment <= 8 ? static_cast<TextAlign>(alignment)
                                          : TextAlign::MiddleCenter;
}

void Text::awake() {
  if (static_cast<int>(align()) != alignment) {
    logError("'", object().path(), "': text alignment ", alignment, " is not 0..8; centring it");
    alignment = static_cast<int>(TextAlign::MiddleCenter);
  }
  if (fontSize <= 0) {
    logError("'", object().path(), "': font size ", fontSize, " is not positive; using 24");
    fontSize = 24;
  }
}

CB_REGISTER(Text) {
  c.base<Graphic>();
  c.field("text", &Text::text);
  c.field("fontSize", &Text::fontSize);
  c.field("alignment", &Text::alignment);
  c.field("bold", &Text::bold);
  c.field("shadow", &Text::shadow);
}

}  // namespace cb
