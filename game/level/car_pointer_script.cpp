/*
 * Picks one child of "Cars" at start, then copies its ground position and heading to this object
 * on update; without that bus the marker stays where it is.
 */
#include "game/level/car_pointer_script.hpp"

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"

namespace game {

namespace {
constexpr std::string_view kCars = "Cars";
// The pointer rides over the third bus of "Cars", whichever was chosen.
constexpr std::size_t kFollowedChild = 2;
constexpr float kPointerRoll = 90;
}  // namespace

void CarPointerScript::start() {
  CarsParent = world().scene().find(kCars);
  SelectedCar = CarsParent ? CarsParent->child(kFollowedChild) : nullptr;
}

void CarPointerScript::update() {
  const cb::Object* bus = SelectedCar.get();
  if (!bus) return;
  cb::Transform& t = transform();
  const cb::Vec3 at = bus->transform().position();
  // The marker keeps its own height, so it can float above the bus.
  t.setPosition({at.x, t.position().y, at.z});
  // Pitch stays, yaw comes from the bus, roll is fixed.
  t.setEulerAngles({t.eulerAngles().x, bus->transform().eulerAngles().y, kPointerRoll});
}

CB_REGISTER(CarPointerScript) {
  CB_FIELD(c, CarsParent);
  CB_FIELD(c, SelectedCar);
}

}  // namespace game
