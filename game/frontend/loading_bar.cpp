#include "game/frontend/loading_bar.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/frontend/wiring.hpp"

namespace game {

void LoadingBarScreen::start() { reportUnwired(*this); }

void LoadingBarScreen::stepLoadingBar() {
  if (!check) return;
  if (currentAmount < 100) {
    currentAmount += speed * world().time().deltaTime();
    if (cb::Text* text = TextIndicator ? TextIndicator->getComponent<cb::Text>() : nullptr) {
      // Printed, not cast: a scene's wild speed must not overflow an int.
      char percent[48];
      std::snprintf(percent, sizeof percent, "%.0f%%", std::trunc(currentAmount));
      text->text = percent;
    }
  } else if (cb::Object* caption = TextLoading.get()) {
    caption->setActive(false);
  }
  // 99, not 100: the bar looks full a moment before the caption goes.
  if (cb::Image* fill = LoadingBar ? LoadingBar->getComponent<cb::Image>() : nullptr)
    fill->setFillAmount(currentAmount / 99);
}

}  // namespace game
