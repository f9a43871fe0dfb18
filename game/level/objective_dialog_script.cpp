/*
 * Hands the level to the player: start takes the same path as the OK button, so the dialog is
 * closed and the click played as soon as the level begins.
 */
#include "game/level/objective_dialog_script.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/level/gameplay_script.hpp"
#include "game/state/scene_objects.hpp"

namespace game {

void ObjectiveDialogScript::start() { OkButtonClicked(); }

void ObjectiveDialogScript::OkButtonClicked() {
  playClick(world());
  if (GameplayScript* first = world().scene().findObjectOfType<GameplayScript>()) {
    first->ShowGameButtons();
    setShown(first->nitrobutton, false);
  }
  // GameplayScript's timer needs both this flag and isGameStarted; with either one down the time
  // does not count.
  if (GameplayScript* current = GameplayScript::instance.get()) current->check = true;
  GameplayScript::isGameStarted = true;
  setShown(ObjectiveDialog, false);
}

void ObjectiveDialogScript::ShowObjectiveDialog() { setShown(ObjectiveDialog, true); }
void ObjectiveDialogScript::HideObjectiveDialog() { setShown(ObjectiveDialog, false); }

CB_REGISTER(ObjectiveDialogScript) {
  CB_FIELD(c, ObjectiveDialog);
  CB_OP(c, OkButtonClicked);
  CB_OP(c, ShowObjectiveDialog);
  CB_OP(c, HideObjectiveDialog);
}

}  // namespace game
