/*
 * When the bus enters the trigger, this car's path follower is held, its wheels stop and the car
 * is recorded in the shared TrafficCar; leaving lets it go again. StopCarClicked works on
 * TrafficCar, not on its own object, so it reaches the car the bus met last. It ends by calling
 * ExitCarClicked on the scene's ExitCarScript.
 */
#include "game/missions/traffic_stop.hpp"

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "game/missions/exit_car_script.hpp"
#include "game/missions/mission_tags.hpp"
#include "game/missions/mission_wiring.hpp"
#include "game/missions/traffic_paths.hpp"
#include "game/missions/wheelrotation.hpp"

namespace game {

void TrafficStop::start() { reportUnwired(*this, {"car"}); }

void TrafficStop::onTriggerEnter(cb::Collider& other) {
  if (!other.compareTag(tags::sitcar)) return;
  busBehind_ = true;
  holdOnPath(object());
  setShown(stopcarButton, true);
  TrafficCar = &object();
  // Set before the wheel call, since spinWheels reaches the wheels through car; whatever the scene
  // put there is replaced.
  car = &object();
  WheelRotationFalse();
}

void TrafficStop::onTriggerExit(cb::Collider& other) {
  if (!other.compareTag(tags::sitcar)) return;
  busBehind_ = false;
  driveOnPath(object());
  setShown(stopcarButton, false);
  WheelRotationTrue();
  if (isShown(parkingpath)) {
    setShown(parkingpath, false);
    // TrafficCar may by now be another car than this one, so it is released as well.
    if (cb::Object* halted = TrafficCar.get()) driveOnPath(*halted);
    setSwitchedOn(stopcarbuttonimage, true);
  }
}

void TrafficStop::StopCarClicked() {
  if (cb::Object* halted = TrafficCar.get()) {
    const cb::Object* parent = halted->findChild("parking pathParent");
    // The guide is the first child of 'parking pathParent'; when there is none, the error is
    // logged and the car is still held.
    if (cb::Object* path = parent ? parent->child(0) : nullptr)
      path->setActive(true);
    else
      cb::logError("'", halted->path(), "': no child 'parking pathParent' with a path to show");
    holdOnPath(*halted);
  }
  setShown(stopcarButton, false);
  setSwitchedOn(stopcarbuttonimage, false);
  if (auto* exit = object().scene().findObjectOfType<ExitCarScript>()) exit->ExitCarClicked();
}

void TrafficStop::WheelRotationFalse() { spinWheels(false); }
void TrafficStop::WheelRotationTrue() { spinWheels(true); }

void TrafficStop::spinWheels(bool on) {
  if (cb::Object* c = car.get())
    if (auto* wheels = c->getComponent<wheelrotation>()) wheels->setEnabled(on);
}

CB_REGISTER(TrafficStop) {
  CB_FIELD(c, stopcarButton);
  CB_FIELD(c, stopcarbuttonimage);
  CB_FIELD(c, parkingpath);
  CB_FIELD(c, car);
  CB_OP(c, WheelRotationFalse);
  CB_OP(c, WheelRotationTrue);
  CB_OP(c, StopCarClicked);
}

}  // namespace game
