/*
 * Works the gallery's dialog and cash counter. The cash field holds the value and the text only
 * shows it, so whatever changes cash has to call showCash afterwards.
 */
#include "game/ui/widget_gallery.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/register.hpp"

namespace game {

void WidgetGallery::AddCash(int amount) {
  // Stops at the int limits instead of wrapping round to a debt.
  const long long sum = static_cast<long long>(cash) + amount;
  // The sum is made in 64 bits, so 2147483647 + 1 is clamped back to 2147483647.
  cash = static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  showCash();
}

void WidgetGallery::setDialogShown(bool shown) {
  if (cb::Object* d = dialog.get()) d->setActive(shown);
}

void WidgetGallery::showCash() {
  if (cb::Text* text = cashText.get()) text->text = std::to_string(cash);
}

CB_REGISTER(WidgetGallery) {
  CB_FIELD(c, dialog);
  CB_FIELD(c, cashText);
  CB_FIELD(c, cash);
  CB_OP(c, OpenDialog);
  CB_OP(c, CloseDialog);
  CB_OP(c, AddCash);
}

}  // namespace game
