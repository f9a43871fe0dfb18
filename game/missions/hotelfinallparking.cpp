/*
 * Fills a bar while the bus stands in the final bay, then brings the level to its end. The trigger
 * callbacks set a flag that update polls, and a full bar sends update into restInBay on every
 * frame from then on, since the hidden bar keeps its fill. Leaving the trigger empties the bar, so
 * the wait starts over.
 */
#include "game/missions/hotelfinallparking.hpp"

#include "engine/core/register.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/missions/level_calls.hpp"
#include "game/missions/mission_tags.hpp"
#include "game/missions/mission_wiring.hpp"
#include "game/missions/parking_aid.hpp"
#include "platform/vehicle/vehicle_camera.hpp"

namespace game {

namespace {
constexpr float kCompleteDelay = 6;
}  // namespace

void Hotelfinallparking::start() {
  reportUnwired(*this);
  aid_ = object().getComponent<ParkingAid>();
  parkingPath_ = object().findChild("parking path");
}

void Hotelfinallparking::onTriggerEnter(cb::Collider& other) {
  if (!other.compareTag(tags::sitcar)) return;
  setSwitchedOn(parkingimage, true);
  Isfinalparking = true;
}

void Hotelfinallparking::onTriggerExit(cb::Collider&) {
  Isfinalparking = false;
  if (cb::Image* bar = parkingimage.get()) {
    bar->setFillAmount(0);
    bar->setEnabled(false);
  }
}

void Hotelfinallparking::update() {
  cb::Image* bar = parkingimage.get();
  if (!bar || !Isfinalparking) return;
  // The fill grows by the frame's seconds, so an empty bar needs about one second; while the aid
  // holds it, the fill stays where it is.
  if (bar->fillAmount() < 1 && !(aid_ && aid_->holdsBar()))
    bar->setFillAmount(bar->fillAmount() + world().time().deltaTime());
  if (bar->fillAmount() == 1) restInBay();
}

void Hotelfinallparking::restInBay() {
  const cb::Ref<cb::Object>* buses[] = {&car1, &car2, &car3, &car4};
  const cb::Ref<cb::Object>* targets[] = {&car1com, &car2com, &car3com, &car4com};
  // The slot indexes both arrays, which must keep the same order. Without a slot no bus is frozen,
  // yet the level still completes.
  if (auto slot = chosenBusSlot(world().store())) {
    if (cb::Object* bus = buses[*slot]->get())
      if (auto* body = bus->getComponent<cb::Rigidbody>()) body->isKinematic = true;
    if (cb::Object* target = targets[*slot]->get()) {
      // The turn is per frame, not per second: at 60 frames a second, 0.5 degrees make 30 degrees
      // a second.
      const cb::Vec3 e = target->transform().eulerAngles();
      target->transform().setEulerAngles({e.x, e.y + kTurnPerFrame, e.z});
    }
  }
  if (!camera_) camera_ = object().scene().findObjectOfType<cb::VehicleCamera>();
  if (cb::VehicleCamera* camera = camera_.get()) camera->followVelocity = false;
  setSwitchedOn(parkingimage, false);
  if (cb::Object* path = parkingPath_.get()) path->setActive(false);
  // restInBay runs each frame, so without this flag every frame would schedule another completion.
  if (!completionScheduled_) {
    completionScheduled_ = true;
    invoke("ShowgameComplete", kCompleteDelay);
  }
}

void Hotelfinallparking::ShowgameComplete() { completeLevel(*this); }

CB_REGISTER(Hotelfinallparking) {
  CB_FIELD(c, parkingimage);
  CB_FIELD(c, Isfinalparking);
  CB_FIELD(c, car1);
  CB_FIELD(c, car2);
  CB_FIELD(c, car3);
  CB_FIELD(c, car4);
  CB_FIELD(c, car1com);
  CB_FIELD(c, car2com);
  CB_FIELD(c, car3com);
  CB_FIELD(c, car4com);
  CB_OP(c, ShowgameComplete);
}

}  // namespace game
