#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"

namespace game {

/// The objective dialog of the numbered levels: starting the level and confirming the dialog
/// both hand control to the player.
class ObjectiveDialogScript : public cb::Behaviour {
 public:
  cb::Ref<cb::Object> ObjectiveDialog;

  void start() override;
  void OkButtonClicked();
  void ShowObjectiveDialog();
  void HideObjectiveDialog();
};

}  // namespace game
