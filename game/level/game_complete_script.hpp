#pragma once

#include "engine/core/behaviour.hpp"

namespace game {

/// The completion dialog's buttons.
class GameCompleteScript : public cb::Behaviour {
 public:
  /// Stores the next level and loads it, or the main menu after the last level.
  void NextButtonClicked();
  void HomeButtonClicked();
};

}  // namespace game
