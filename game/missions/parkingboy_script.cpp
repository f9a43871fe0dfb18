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
  setBoxColliderOn(object(), false);
  if (auto* dropOff = object().scene().findObjectOfType<HotelParkingScript>())
    setBoxColliderOn(dropOff->object(), false);
  setShown(maincamerahandle, false);
  invoke("parkingboyscripthandler", kHandOver);
}

cb::Routine ParkingboyScript::keychange() {
  setShown(businessmankey, true);
  co_await cb::waitSeconds(kKeyChange);
  setShown(businessmankey, false);
  setShown(valletboykey, true);
}

void ParkingboyScript::parkingboyscripthandler() {
  setShown(parkingcamera, false);
  setShown(maincamerahandle, true);
  setShown(parkingcharacters, false);
  setShown(parkingboyoriginal, true);
  cb::Scene& scene = object().scene();
  if (auto* camera = scene.findObjectOfType<cb::VehicleCamera>())
    camera->target = parkingboycamerapivot;
  setShown(finalparkingpath, true);
  if (auto* exit = scene.findObjectOfType<ExitCarScript>()) {
    exit->player = parkingboyoriginal;
    exit->playerCom = parkingboyoriginalcom;
  }
}

CB_REGISTER(ParkingboyScript) {
  c.field("fakeparkingboy", &ParkingboyScript::fakeparkingboy);
  c.field("parkingboyoriginal", &ParkingboyScript::parkingboyoriginal);
  c.field("myplayer", &ParkingboyScript::myplayer);
  c.field("parkingboydialouge", &ParkingboyScript::parkingboydialouge);
  c.field("parkingboycamerapivot", &ParkingboyScript::parkingboycamerapivot);
  c.field("parkingboypath", &ParkingboyScript::parkingboypath);
  c.field("finalparkingpath", &ParkingboyScript::finalparkingpath);
  c.field("parkingboyoriginalcom", &ParkingboyScript::parkingboyoriginalcom);
  c.field("arrow", &ParkingboyScript::arrow);
  c.field("parkingcharacters", &ParkingboyScript::parkingcharacters);
  c.field("parkingcamera", &ParkingboyScript::parkingcamera);
  c.field("maincamerahandle", &ParkingboyScript::maincamerahandle);
  c.field("businessmankey", &ParkingboyScript::businessmankey);
  c.field("valletboykey", &ParkingboyScript::valletboykey);
  c.op("parkingboyokbuttonclicked", &ParkingboyScript::parkingboyokbuttonclicked);
  c.op("parkingboyscripthandler", &ParkingboyScript::parkingboyscripthandler);
}

}  // namespace game
