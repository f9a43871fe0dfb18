/*
 * Holds the logic that passenger stops share: the trigger callbacks show and reset the bar, and
 * update fills it, calls ActivateParking when it is full and DriveBusAgain once a passenger is
 * counted. Derived classes supply those steps and build them from the helpers here, such as
 * snapBuses and releaseBuses.
 */
#include "game/missions/passenger_bay.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/components/animator.hpp"
#include "game/missions/mission_tags.hpp"
#include "game/missions/mission_wiring.hpp"
#include "game/missions/parking_aid.hpp"
#include "platform/paths/path_follower.hpp"

namespace game {

namespace {
constexpr std::size_t kBusCount = 4;

void setKinematic(const cb::Ref<cb::Object>& bus, bool kinematic) {
  if (cb::Object* b = bus.get())
    if (auto* body = b->getComponent<cb::Rigidbody>()) body->isKinematic = kinematic;
}
}  // namespace

void PassengerBay::start() {
  reportUnwired(*this);
  // The list only ever grows here, so the loop below can write four entries even if the scene
  // wired fewer.
  if (Buses.size() < kBusCount) Buses.resize(kBusCount);
  if (const cb::Object* cars = object().scene().find("Cars")) {
    for (std::size_t i = 0; i < kBusCount; ++i) Buses[i] = cars->child(i);
    if (cars->childCount() < kBusCount)
      cb::logError("'", object().path(), "': \"Cars\" holds ", cars->childCount(),
                   " buses instead of ", kBusCount);
  } else {
    cb::logError("'", object().path(), "': no object \"Cars\" with the buses to park");
  }
  // The count comes from the derived class and may be shared by several bays, in which case each
  // bay's start resets it for all of them.
  passengerCount() = 0;
  isPassengerIsInTheBus = false;
  isInParkingPosition = false;
  isReadyTostartParking = false;
  aid_ = object().getComponent<ParkingAid>();
}

void PassengerBay::onTriggerEnter(cb::Collider& other) {
  if (!other.compareTag(tags::Player)) return;
  isInParkingPosition = true;
  if (cb::Image* bar = parkingImage.get()) bar->object().setActive(true);
}

void PassengerBay::onTriggerExit(cb::Collider& other) {
  if (!other.compareTag(tags::Player)) return;
  isInParkingPosition = false;
  if (cb::Image* bar = parkingImage.get()) {
    bar->setFillAmount(0);
    bar->object().setActive(false);
  }
}

void PassengerBay::update() {
  cb::Image* bar = parkingImage.get();
  if (isInParkingPosition && bar) {
    // A bar that fills up in this frame triggers ActivateParking on the next one. An override has
    // to call snapBuses, which sets isReadyTostartParking; otherwise the activation would repeat
    // every frame.
    if (bar->fillAmount() < 1 && !isReadyTostartParking) {
      if (!(aid_ && aid_->holdsBar()))
        bar->setFillAmount(bar->fillAmount() + world().time().deltaTime());
    } else if (!isReadyTostartParking) {
      ActivateParking();
    }
  }
  // This check stands outside the bay test, so boarding ends the stop whether or not the bar is
  // wired. The override must set isPassengerIsInTheBus to keep it from running again.
  if (passengerCount() == 1 && !isPassengerIsInTheBus) DriveBusAgain();
}

// Moves every bus in the list onto the bay without asking which one is driven, then freezes it so
// that physics can't push it away.
void PassengerBay::snapBuses() {
  if (cb::Image* bar = parkingImage.get()) bar->setFillAmount(0);
  isReadyTostartParking = true;
  const cb::Transform& bay = transform();
  for (const cb::Ref<cb::Object>& bus : Buses) {
    cb::Object* b = bus.get();
    if (!b) continue;
    const cb::Vec3 at = b->transform().position();
    // Only x and z come from the bay. Each bus keeps its own height, so a bay placed above or
    // below the road doesn't lift or sink it.
    b->transform().setPositionAndRotation({bay.position().x, at.y, bay.position().z},
                                          bay.rotation());
    setKinematic(bus, true);
  }
}

void PassengerBay::releaseBuses() {
  for (const cb::Ref<cb::Object>& bus : Buses) setKinematic(bus, false);
}

void PassengerBay::walkPassenger() {
  const cb::Object* characters = object().findChild("Characters");
  // Only the first child walks, which matches the one passenger that update waits for.
  cb::Object* passenger = characters ? characters->child(0) : nullptr;
  if (!passenger) {
    cb::logError("'", object().path(), "': no passenger under \"Characters\"");
    return;
  }
  if (auto* walk = passenger->getComponent<cb::PathFollower>()) walk->setEnabled(true);
  if (auto* animator = passenger->getComponent<cb::Animator>()) animator->setBool("walk", true);
}

void PassengerBay::hideMarker() {
  // The marker is found by position, not by name, so it has to remain the first child in the
  // scene.
  if (cb::Object* marker = object().child(0)) marker->setActive(false);
}

void PassengerBay::hideArrow() {
  if (cb::Object* arrow = object().findChild("arrow")) arrow->setActive(false);
}

}  // namespace game
