#pragma once

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/calls.hpp"

namespace game {

/// A click list run each time its object is shown: what a scene wants done when a panel
/// opens, such as an achievement when a level's completion dialog shows.
class ShownCalls : public cb::Behaviour {
 public:
  std::vector<cb::Call> onShown;

  void onEnable() override;
};

}  // namespace game
