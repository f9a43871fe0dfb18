#pragma once

#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/text.hpp"

namespace game {

/// Shows its panel with its text whenever its object is shown.
class PopUp : public cb::Behaviour {
 public:
  cb::Ref<cb::Object> pop_up_panel;
  std::string text_to_show;
  cb::Ref<cb::Text> pop_up_text;

  void onEnable() override;
};

/// Shows an object when its button is pressed.
class TestScript : public cb::Behaviour {
 public:
  cb::Ref<cb::Object> path;

  void buttonClicked();
};

/// Records the game's identifier in the store for whoever needs it.
class GameId : public cb::Behaviour {
 public:
  std::string gameid;

  void awake() override;
};

/// Returns to the first scene of the build.
class MiniGameIndex : public cb::Behaviour {
 public:
  void LoadScene();
};

}  // namespace game
