/*
 * Plays the key hand-over as two timed stages. Touching the trigger opens a dialog, whose
 * confirmation shows the scene's characters and camera, starts the key swap and schedules
 * parkingboyscripthandler. That handler takes the scene down and puts the playable attendant in
 * the player's place for the camera and the leave-the-bus step.
 */
#include "game/missions/parkingboy_script.hpp"

#include "engine/core/register.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "game/missions/exit_car_script.hpp"
#include "game/missions/hotel_parking_script.hpp"
#include "game/missions/mission_tags.hpp"
#include "game/missions/mission_wiring.hpp"
#include "platform/vehicle/vehicle_camera.hpp"

namespace game {

namespace {
// Seconds of game time in the hand-over scene.
constexpr float kKeyChange = 1.2f;
// Must stay longer than kKeyChange: the key changes hands at 1.2 seconds, which leaves 1.8 seconds
// to see it before the scene closes.
constexpr float kHandOver = 3;
}  // namespace

void ParkingboyScript::start() { reportUnwired(*this); }

void ParkingboyScript::onTriggerEnter(cb::Collider& other) {
  if (other.compareTag(tags::parkingboy)) setShown(parkingboydialouge, true);
}

void ParkingboyScript::parkingboyokbuttonclicked() {
  setShown(parkingcharacters, true);
  startRoutine(keychange());
  setShown(parkingcamera, true);
  for (const cb::Ref<cb::Object>* done :
       {&parkingboydialouge, &fakeparkingboy, &myplayer, &parkingboypath, &arrow})
    setShown(*done, false);
  // With its box off, the meeting point can't open the dialog a second time; the drop-off's box
  // goes off with it.
  setBoxColliderOn(object(), false);
  if (auto* dropOff = object().scene().findObjectOfType<HotelParkingScript>())
    setBoxColliderOn(dropOff->object(), false);
  setShown(maincamerahandle, false);
  // The name is passed as text, so it has to change along with the method.
  invoke("parkingboyscripthandler", kHandOver);
}

cb::Routine ParkingboyScript::keychange() {
  setShown(businessmankey, true);
  co_await cb::waitSeconds(kKeyChange);
  setShown(businessmankey, false);
  setShown(valletboykey, true);
}

// Reverses the camera and character switches made on confirmation. The player's own model stays
// hidden, since the attendant now stands in for it.
void ParkingboyScript::parkingboyscripthandler() {
  setShown(parkingcamera, false);
  setShown(maincamerahandle, true);
  setShown(parkingcharacters, false);
  setShown(parkingboyoriginal, true);
  cb::Scene& scene = object().scene();
  if (auto* camera = scene.findObjectOfType<cb::VehicleCamera>())
    camera->target = parkingboycamerapivot;
  setShown(finalparkingpath, true);
  // ExitCarScript holds its own references to the walking figure, so they must be redirected too,
  // or it would go on using the earlier ones.
  if (auto* exit = scene.findObjectOfType<ExitCarScript>()) {
    exit->player = parkingboyoriginal;
    exit->playerCom = parkingboyoriginalcom;
  }
}

CB_REGISTER(ParkingboyScript) {
  CB_FIELD(c, fakeparkingboy);
  CB_FIELD(c, parkingboyoriginal);
  CB_FIELD(c, myplayer);
  CB_FIELD(c, parkingboydialouge);
  CB_FIELD(c, parkingboycamerapivot);
  CB_FIELD(c, parkingboypath);
  CB_FIELD(c, finalparkingpath);
  CB_FIELD(c, parkingboyoriginalcom);
  CB_FIELD(c, arrow);
  CB_FIELD(c, parkingcharacters);
  CB_FIELD(c, parkingcamera);
  CB_FIELD(c, maincamerahandle);
  CB_FIELD(c, businessmankey);
  CB_FIELD(c, valletboykey);
  CB_OP(c, parkingboyokbuttonclicked);
  CB_OP(c, parkingboyscripthandler);
}

}  // namespace game
