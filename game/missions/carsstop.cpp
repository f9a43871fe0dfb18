/*
 * Passes a car's entry into and exit from the volume on to its path movement, and switches the
 * wheel spin through the TrafficStop components found in the scene.
 */
#include "game/missions/carsstop.hpp"

#include "engine/core/register.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "game/missions/mission_tags.hpp"
#include "game/missions/traffic_paths.hpp"
#include "game/missions/traffic_stop.hpp"

namespace game {

void carsstop::onTriggerEnter(cb::Collider& other) {
  if (!other.compareTag(tags::trafficstop)) return;
  holdOnPath(other.object());
  spinEveryCarsWheels(false);
}

void carsstop::onTriggerExit(cb::Collider& other) {
  if (!other.compareTag(tags::trafficstop)) return;
  const auto* stop = other.object().getComponent<TrafficStop>();
  // A car that its own TrafficStop still holds stays halted on leaving; one without that component
  // drives on.
  if (!stop || !stop->holdsCar()) driveOnPath(other.object());
  spinEveryCarsWheels(true);
}

void carsstop::spinEveryCarsWheels(bool on) {
  object().scene().forEachObjectOfType<TrafficStop>([on](TrafficStop& stop) {
    if (stop.car) on ? stop.WheelRotationTrue() : stop.WheelRotationFalse();
  });
}

CB_REGISTER(carsstop) {}

}  // namespace game
