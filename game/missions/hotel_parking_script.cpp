/*
 * Fills a parking bar while the bus stands in the bay and, once it is full, freezes the chosen bus
 * and moves the guidance on to the attendant. The trigger events set and clear isparkingtrue,
 * update does the filling, and PlayerParkingPostionTransform carries out the parking. Confirming
 * the dialog then switches on the attendant's arrow and collider.
 */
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
  // A full bar ends the filling, which is what keeps the parking step from running again in later
  // frames. A ParkingAid is optional, but while it holds the bar no time is added.
  if (!bar || bar->fillAmount() >= 1 || !isparkingtrue || (aid_ && aid_->holdsBar())) return;
  // The bar gains 1 per second, so an empty one needs about a second.
  bar->setFillAmount(bar->fillAmount() + world().time().deltaTime());
  PlayerParkingPostionTransform();
}

void HotelParkingScript::PlayerParkingPostionTransform() {
  cb::Image* bar = parkingimage.get();
  // The exact test depends on the fill amount stopping at 1 when the last step would overshoot.
  if (!bar || bar->fillAmount() != 1) return;
  bar->setEnabled(false);
  const cb::Ref<cb::Rigidbody>* buses[] = {&car1, &car2, &car3, &car4};
  // Slot 0 is car1; with no slot chosen no body is frozen, yet the guides and the dialog still
  // change.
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
    // An emptied bar makes the next entry start from zero and lets update fill it again.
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
  CB_FIELD(c, parkingimage);
  CB_FIELD(c, isparkingtrue);
  CB_FIELD(c, car1);
  CB_FIELD(c, car2);
  CB_FIELD(c, car3);
  CB_FIELD(c, car4);
  CB_FIELD(c, parkingimageobject);
  CB_FIELD(c, exitcarbutton);
  CB_FIELD(c, hotelparkingpath);
  CB_FIELD(c, hotelparkingobjectivedialouge);
  CB_FIELD(c, parkingboypath);
  CB_OP(c, PlayerParkingPostionTransform);
  CB_OP(c, OKhotelparkingobjectivedialougeclicked);
}

}  // namespace game
