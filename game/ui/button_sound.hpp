#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/button.hpp"

namespace game {

/// The click of a button: every click of the button on its object plays the scene's click
/// sound (the object "buttonclick"), after the button's own click list. The game's operations
/// that start with the click play that same sound again in the same frame, which restarts it:
/// a click is heard once either way.
class ButtonSound : public cb::Behaviour {
 public:
  void onEnable() override;
  void onDisable() override;

 private:
  cb::Ref<cb::Button> button_;  // the button may go first when the object is destroyed
  int listener_ = 0;
};

}  // namespace game
