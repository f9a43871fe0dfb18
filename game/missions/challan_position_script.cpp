/*
 * Opens the fine dialog when a collider tagged as challan enters, and closes it through
 * DialougeBoxFalse, which ExitCarScript calls from its own confirm handler. The dialog's
 * visibility is the state that guards this: entries are ignored while it is open, and an entry
 * after it has closed opens it again.
 */
#include "game/missions/challan_position_script.hpp"

#include "engine/core/register.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/components/animator.hpp"
#include "game/missions/exit_car_script.hpp"
#include "game/missions/mission_tags.hpp"
#include "game/missions/mission_wiring.hpp"
#include "game/state/store_keys.hpp"

namespace game {

void ChallanPositionScript::start() { reportUnwired(*this); }

void ChallanPositionScript::onTriggerEnter(cb::Collider& other) {
  if (!other.compareTag(tags::challan) || isShown(challandialouge)) return;
  // Zeroing both axes keeps the last tilt from walking the player on once the joystick is hidden.
  world().store().setFrameFloat(keys::JoyStickValX.name, 0);
  world().store().setFrameFloat(keys::JoyStickValY.name, 0);
  if (auto* exit = object().scene().findObjectOfType<ExitCarScript>())
    setShown(exit->MyJoystick, false);
  setShown(challandialouge, true);
}

void ChallanPositionScript::DialougeBoxFalse() {
  setShown(challandialouge, false);
  setShown(parkingpath, false);
  if (cb::Object* character = passengercharacter.get()) {
    character->setActive(true);
    if (auto* animator = character->getComponent<cb::Animator>()) animator->setEnabled(true);
  }
}

CB_REGISTER(ChallanPositionScript) {
  CB_FIELD(c, challandialouge);
  CB_FIELD(c, passengercharacter);
  CB_FIELD(c, parkingpath);
  CB_OP(c, DialougeBoxFalse);
}

}  // namespace game
