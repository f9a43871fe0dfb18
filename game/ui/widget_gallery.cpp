#include "game/ui/widget_gallery.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/register.hpp"

namespace game {

void WidgetGallery::AddCash(int amount) {
  // Stops at the int limits instead of wrapping round to a debt.
  const long long sum = static_cast<long long>(cash) + amount;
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
  c.field("dialog", &WidgetGallery::dialog);
  c.field("cashText", &WidgetGallery::cashText);
  c.field("cash", &WidgetGallery::cash);
  c.op("OpenDialog", &WidgetGallery::OpenDialog);
  c.op("CloseDialog", &WidgetGallery::CloseDialog);
  c.op("AddCash", &WidgetGallery::AddCash);
}

}  // namespace game
