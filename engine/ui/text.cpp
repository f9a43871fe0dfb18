/*
 * Registers the label's fields and replaces an unusable font size when the label wakes.
 */
#include "engine/ui/text.hpp"

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"

namespace cb {

void Text::awake() {
  if (fontSize <= 0) {
    logError("'", object().path(), "': font size ", fontSize, " is not positive; using 24");
    fontSize = 24;
  }
}

CB_REGISTER(Text) {
  c.base<Graphic>();
  CB_FIELD(c, text);
  CB_FIELD(c, fontSize);
  // Names follow TextAlign's order, from which column() and row() are computed: MiddleRight is 5,
  // so column 2, row 1.
  CB_FIELD(c, alignment,
           {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
            "LowerLeft", "LowerCenter", "LowerRight"});
  CB_FIELD(c, bold);
  CB_FIELD(c, shadow);
}

}  // namespace cb
