#pragma once

#include "engine/core/behaviour.hpp"

namespace game {

/// The environment screen's buttons: each records its environment and opens the garage.
class EnvironmentHandler : public cb::Behaviour {
 public:
  void EnvironmentButtonClicked(int index);
  void BackButtonClicked();
};

}  // namespace game
