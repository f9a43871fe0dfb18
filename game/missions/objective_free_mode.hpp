#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"

namespace game {

/// Free driving has no mission: play starts as soon as the scene is created, and the
/// objective dialog (normally hidden) starts it the same way when confirmed.
///
/// Objects come alive in file order and look-ups find live objects only, so the scene places
/// it after what it reaches: the level controller, the bus and the driving screen's "Meter".
class ObjectiveFreeMode : public cb::Behaviour {
 public:
  cb::Ref<cb::Object> ObjectiveDialog;

  void awake() override;

  void ShowObjectiveDialog();
  void HideObjectiveDialog();
  void OkButtonClicked();

 private:
  void startFreePlay();
};

}  // namespace game
