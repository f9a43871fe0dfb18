/*
 * Trigger events show and hide enterCarButton, and pressing it hands control from the walking
 * player to the bus. The press aims the vehicle camera, swaps the walking controls for the driving
 * ones and ends with CarKinematicFalse on the scene's ExitCarScript. If a script looked up on the
 * way is absent, its step is skipped.
 */
#include "game/missions/player_sit_in_car.hpp"

#include "engine/core/register.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/level/gameplay_script.hpp"
#include "game/missions/exit_car_script.hpp"
#include "game/missions/level_calls.hpp"
#include "game/missions/mission_tags.hpp"
#include "game/missions/mission_wiring.hpp"
#include "platform/vehicle/vehicle_camera.hpp"

namespace game {

void PlayerSitInCar::start() { reportUnwired(*this); }

void PlayerSitInCar::onTriggerEnter(cb::Collider& other) {
  if (other.compareTag(tags::sitcar)) setShown(enterCarButton, true);
}

void PlayerSitInCar::onTriggerStay(cb::Collider&) { setShown(enterCarButton, true); }

void PlayerSitInCar::onTriggerExit(cb::Collider&) { setShown(enterCarButton, false); }

void PlayerSitInCar::EnterButtonClicked() {
  cb::Scene& scene = object().scene();
  auto* exit = scene.findObjectOfType<ExitCarScript>();
  if (exit) setShown(exit->speedmeter, true);
  const cb::Ref<cb::Object>* cameraTargets[] = {&carCom1, &carCom2, &carCom3, &carCom4};
  // A stored bus outside 1 to 4 gives no slot, which keeps the array index in range and leaves the
  // camera as it was; bus 3 gives slot 2, so carCom3.
  if (auto slot = chosenBusSlot(world().store()))
    if (auto* camera = scene.findObjectOfType<cb::VehicleCamera>()) {
      camera->target = *cameraTargets[*slot];
      camera->followVelocity = true;
    }
  if (GameplayScript* level = levelController(*this)) level->ShowGameButtons();
  setShown(joystick, false);
  setShown(player, false);
  setShown(enterCarButton, false);
  setShown(exitButton, true);
  if (exit) exit->CarKinematicFalse();
}

CB_REGISTER(PlayerSitInCar) {
  CB_FIELD(c, carCom1);
  CB_FIELD(c, carCom2);
  CB_FIELD(c, carCom3);
  CB_FIELD(c, carCom4);
  CB_FIELD(c, player);
  CB_FIELD(c, enterCarButton);
  CB_FIELD(c, joystick);
  CB_FIELD(c, exitButton);
  CB_OP(c, EnterButtonClicked);
}

}  // namespace game
