/*
 * Turns the stored speed into a readout: the scaled magnitude is kept in BusSpeed, cut to a whole
 * number for the text and used again for the needle's angle.
 */
#include "game/level/speed_meter.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/state/scene_objects.hpp"
#include "game/state/store_keys.hpp"

namespace game {

namespace {
// Store speeds are metres per second; the dial reads three times that.
constexpr float kShownPerStored = 3;
}  // namespace

void SpeedMeter::update() {
  BusSpeed = std::abs(read(world().store(), keys::BusSpeed) * kShownPerStored);
  char number[16];
  const int n = std::snprintf(number, sizeof number, "%d", int(BusSpeed));
  setText(busSpeedText, {number, std::size_t(n)});
  // With the default limits a stored 10 reads 30 and gives 30 / 100 * -160 * 0.5 = -24 degrees;
  // above maxSpeed the angle goes on growing.
  finalAngle = BusSpeed / maxSpeed * maxAngle * 0.5f;
  if (cb::Object* hand = needle.get())
    hand->transform().setLocalRotation(cb::Quat::euler(0, 0, finalAngle));
}

CB_REGISTER(SpeedMeter) {
  CB_FIELD(c, BusSpeed);
  CB_FIELD(c, maxSpeed);
  CB_FIELD(c, maxAngle);
  CB_FIELD(c, finalAngle);
  CB_FIELD(c, busSpeedText);
  CB_FIELD(c, needle);
}

}  // namespace game
