/*
 * Puts the scene straight into play from awake, and again when the dialog is confirmed. Both ways
 * run startFreePlay, whose steps set fixed values, so a second run does no harm to the first. A
 * look-up that finds nothing skips its own step.
 */
#include "game/missions/objective_free_mode.hpp"

#include "engine/core/register.hpp"
#include "engine/core/scene.hpp"
#include "game/level/gameplay_script.hpp"
#include "game/level/rigidbody_pause.hpp"
#include "game/missions/level_calls.hpp"
#include "game/missions/mission_wiring.hpp"
#include "game/state/button_click.hpp"

namespace game {

void ObjectiveFreeMode::awake() { startFreePlay(); }

void ObjectiveFreeMode::startFreePlay() {
  cb::Scene& scene = object().scene();
  if (cb::Object* meter = scene.find("Meter")) meter->setActive(false);
  if (GameplayScript* level = GameplayScript::instance.get()) level->check = true;
  if (auto* bus = scene.findObjectOfType<RigidbodyPause>()) bus->pause = false;
  GameplayScript::isGameStarted = true;
  setShown(ObjectiveDialog, false);
}

void ObjectiveFreeMode::OkButtonClicked() {
  playButtonClick(world());
  // The driving buttons are shown only on this path; awake leaves them alone. The controller is
  // looked up in the scene here, while startFreePlay goes through the static instance.
  if (GameplayScript* level = levelController(*this)) level->ShowGameButtons();
  startFreePlay();
}

void ObjectiveFreeMode::ShowObjectiveDialog() { setShown(ObjectiveDialog, true); }
void ObjectiveFreeMode::HideObjectiveDialog() { setShown(ObjectiveDialog, false); }

CB_REGISTER(ObjectiveFreeMode) {
  CB_FIELD(c, ObjectiveDialog);
  CB_OP(c, ShowObjectiveDialog);
  CB_OP(c, HideObjectiveDialog);
  CB_OP(c, OkButtonClicked);
}

}  // namespace game
