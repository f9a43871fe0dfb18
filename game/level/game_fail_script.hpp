#pragma once

#include "engine/core/behaviour.hpp"

namespace game {

/// The failure dialog's buttons.
class GameFailScript : public cb::Behaviour {
 public:
  /// Plays the scene being played again, by its build number.
  void RestartButtonClicked();
  void HomeButtonClicked();
};

}  // namespace game
