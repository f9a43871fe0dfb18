#pragma once

#include "game/frontend/loading_bar.hpp"

namespace game {

/// The loading bar on a panel of its own: it runs from the moment the panel is shown.
class LoadingScreen : public LoadingBarScreen {
 public:
  void onEnable() override { check = true; }
};

}  // namespace game
