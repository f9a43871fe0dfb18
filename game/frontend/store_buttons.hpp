#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/button.hpp"

namespace game {

/// A button of its own object that opens the game's rating page through the ad facade.
class RateUS : public cb::Behaviour {
 public:
  cb::Ref<cb::Button> RateUSButton;
  void start() override;
};

/// A button of its own object that opens the maker's other games through the ad facade.
class MoreGames : public cb::Behaviour {
 public:
  cb::Ref<cb::Button> MoreAppsButton;
  void start() override;
};

}  // namespace game
