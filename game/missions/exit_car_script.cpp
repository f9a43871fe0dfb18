/*
 * Switches the scene from driving to walking, then runs the fine's ending as a chain of button
 * handlers and delayed calls. OkButtonclicked leads to the dance dialog, and either answer there
 * schedules Gamecomplete, a yes also StartDance. The delayed calls find their methods by name, so
 * renaming one means changing its string and its registration too.
 */
#include "game/missions/exit_car_script.hpp"

#include "engine/core/register.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "game/level/gameplay_script.hpp"
#include "game/missions/challan_position_script.hpp"
#include "game/missions/level_calls.hpp"
#include "game/missions/mission_wiring.hpp"
#include "platform/vehicle/vehicle_camera.hpp"

namespace game {

namespace {
// Seconds of game time in the fine's ending.
constexpr float kDanceDialogDelay = 1;
constexpr float kDanceStartDelay = 1;
// Counted from the yes click, as kDanceStartDelay is, so the dance gets 18 - 1 = 17 seconds before
// the level completes.
constexpr float kCompleteAfterDance = 18;
constexpr float kCompleteWithoutDance = 2;
}  // namespace

void ExitCarScript::start() {
  reportUnwired(*this, {"PlayerAnimator", "FakePoliceMan", "MyJoystick", "GPsound", "Dancesound",
                        "DanceDialog"});
}

void ExitCarScript::ExitCarClicked() {
  setShown(speedmeter, false);
  setShown(player, true);
  setShown(joystick, true);
  setShown(exitCarButton, false);
  if (auto* camera = object().scene().findObjectOfType<cb::VehicleCamera>()) {
    camera->target = playerCom;
    camera->followVelocity = false;
  }
  if (GameplayScript* level = levelController(*this)) level->HideGameButtons();
  // All four buses are frozen, not just the chosen one, so that none rolls away while the player
  // walks.
  setBusesKinematic(true);
  const cb::Ref<cb::Object>* standingPlaces[] = {&playerPos1, &playerPos2, &playerPos3,
                                                 &playerPos4};
  // Slots count from 0, so slot 0 stands for playerPos1, and a slot has to stay below 4 to index
  // the array. With no slot, or no place linked for it, the player appears wherever the scene left
  // them.
  if (auto slot = chosenBusSlot(world().store()))
    if (const cb::Object* place = standingPlaces[*slot]->get())
      if (cb::Object* p = player.get()) p->transform().setPosition(place->transform().position());
}

void ExitCarScript::CarKinematicFalse() { setBusesKinematic(false); }

void ExitCarScript::setBusesKinematic(bool kinematic) {
  for (const cb::Ref<cb::Rigidbody>* bus :
       {&carKinematic1, &carKinematic2, &carKinematic3, &carKinematic4})
    if (cb::Rigidbody* body = bus->get()) body->isKinematic = kinematic;
}

void ExitCarScript::OkButtonclicked() {
  // The fine position closes its own dialog and brings out its character; without one in the scene
  // the dance is still offered.
  if (auto* fine = object().scene().findObjectOfType<ChallanPositionScript>())
    fine->DialougeBoxFalse();
  setSwitchedOn(GPsound, false);
  invoke("ShowDancingDialog", kDanceDialogDelay);
}

void ExitCarScript::ShowDancingDialog() { setShown(DanceDialog, true); }

void ExitCarScript::DanceDialogYesButtonClicked() {
  // Completion is scheduled here rather than at the end of StartDance, so the level ends even if
  // parts of the dance are not linked.
  InvokeGameCompleteAfterDance();
  setShown(DanceDialog, false);
  invoke("StartDance", kDanceStartDelay);
}

void ExitCarScript::DanceDialogNoButtonClicked() {
  InvokeGameCompleteWithoutDance();
  setShown(DanceDialog, false);
}

void ExitCarScript::InvokeGameCompleteAfterDance() { invoke("Gamecomplete", kCompleteAfterDance); }

void ExitCarScript::InvokeGameCompleteWithoutDance() {
  invoke("Gamecomplete", kCompleteWithoutDance);
}

void ExitCarScript::StartDance() {
  setSwitchedOn(Dancesound, true);
  cb::Object* walker = PlayerAnimator.get();
  // Harry is a child of the walking model and would vanish when that is hidden below, so he is
  // detached first.
  if (cb::Object* harry = walker ? walker->findChild("Harry") : nullptr)
    harry->setParent(nullptr, true);
  if (cb::Object* dancer = FakePoliceMan.get()) {
    dancer->setActive(true);
    // The dancer takes over the walker's spot, so the swap happens in place.
    if (walker) dancer->transform().setPosition(walker->transform().position());
  }
  setShown(PlayerAnimator, false);
}

void ExitCarScript::Gamecomplete() { completeLevel(*this); }

CB_REGISTER(ExitCarScript) {
  CB_FIELD(c, playerPos1);
  CB_FIELD(c, playerPos2);
  CB_FIELD(c, playerPos3);
  CB_FIELD(c, playerPos4);
  CB_FIELD(c, player);
  CB_FIELD(c, joystick);
  CB_FIELD(c, carKinematic1);
  CB_FIELD(c, carKinematic2);
  CB_FIELD(c, carKinematic3);
  CB_FIELD(c, carKinematic4);
  CB_FIELD(c, playerCom);
  CB_FIELD(c, exitCarButton);
  CB_FIELD(c, PlayerAnimator);
  CB_FIELD(c, FakePoliceMan);
  CB_FIELD(c, MyJoystick);
  CB_FIELD(c, GPsound);
  CB_FIELD(c, Dancesound);
  CB_FIELD(c, DanceDialog);
  CB_FIELD(c, speedmeter);
  CB_OP(c, ExitCarClicked);
  CB_OP(c, CarKinematicFalse);
  CB_OP(c, OkButtonclicked);
  CB_OP(c, ShowDancingDialog);
  CB_OP(c, DanceDialogYesButtonClicked);
  CB_OP(c, DanceDialogNoButtonClicked);
  CB_OP(c, InvokeGameCompleteAfterDance);
  CB_OP(c, InvokeGameCompleteWithoutDance);
  CB_OP(c, StartDance);
  CB_OP(c, Gamecomplete);
}

}  // namespace game
