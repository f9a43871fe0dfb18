#include "game/missions/hotel_parking_script.hpp"

#include "engine/core/register.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/missions/mission_tags.hpp"
#include "game/missions/mission_wiring.hpp"
#include "game/missions/parking_aid.hpp"
#include "game/missions/parkingboy_script.hpp"

namespace game {

void HotelParkingScript::start() {
  reportUnwired(*this);
  aid_ = object().getComponent<ParkingAid>();
}

void HotelParkingScript::onTriggerEnter(cb::Collider& other) {
  if (!other.compareTag(tags::sitcar)) return;
  setSwitchedOn(parkingimage, true);
  isparkingtrue = true;
}

void HotelParkingScript::update() {
  cb::Image* bar = parkingimage.get();
  if (!bar || bar->fillAmount() >= 1 || !isparkingtrue || (aid_ && aid_->holdsBar())) return;
  bar->setFillAmount(bar->fillAmount() + world().time().deltaTime());
  PlayerParkingPostionTransform();
}

void HotelParkingScript::PlayerParkingPostionTransform() {
  cb::Image* bar = parkingimage.get();
  if (!bar || bar->fillAmount() != 1) return;
  bar->setEnabled(false);
  const cb::Ref<cb::Rigidbody>* buses[] = {&car1, &car2, &car3, &car4};
  if (auto slot = chosenBusSlot(world().store()))
    if (cb::Rigidbody* body = buses[*slot]->get()) body->isKinematic = true;
  setShown(parkingimageobject, false);
  setShown(exitcarbutton, true);
  setShown(hotelparkingpath, false);
  setShown(parkingboypath, true);
  setShown(hotelparkingobjectivedialouge, true);
}

void HotelParkingScript::onTriggerExit(cb::Collider&) {
  isparkingtrue = false;
  if (cb::Image* bar = parkingimage.get()) {
    bar->setFillAmount(0);
    bar->setEnabled(false);
  }
  setShown(parkingimageobject, true);
  setShown(hotelparkingpath, true);
  setShown(parkingboypath, false);
}

void HotelParkingScript::OKhotelparkingobjectivedialougeclicked() {
  auto* attendant = object().scene().findObjectOfType<ParkingboyScript>();
  if (attendant) setShown(attendant->arrow, true);
  setShown(hotelparkingobjectivedialouge, false);
  if (attendant) setBoxColliderOn(attendant->object(), true);
}

CB_REGISTER(HotelParkingScript) {
  c.field("parkingimage", &HotelParkingScript::parkingimage);
  c.field("isparkingtrue", &HotelParkingScript::isparkingtrue);
  c.field("car1", &HotelParkingScript::car1);
  c.field("car2", &HotelParkingScript::car2);
  c.field("car3", &HotelParkingScript::car3);
  c.field("car4", &HotelParkingScript::car4);
  c.field("parkingimageobject", &HotelParkingScript::parkingimageobject);
  c.field("exitcarbutton", &HotelParkingScript::exitcarbutton);
  c.field("hotelparkingpath", &HotelParkingScript::hotelparkingpath);
  c.field("hotelparkingobjectivedialouge", &HotelParkingScript::hotelparkingobjectivedialouge);
  c.field("parkingboypath", &HotelParkingScript::parkingboypath);
  c.op("PlayerParkingPostionTransform", &HotelParkingScript::PlayerParkingPostionTransform);
  c.op("OKhotelparkingobjectivedialougeclicked",
       &HotelParkingScript::OKhotelparkingobjectivedialougeclicked);
}

}  // namespace game
