#include "tools/bot/level_bot.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/arcade/game_manager.hpp"
#include "game/level/gameplay_script.hpp"
#include "game/missions/challan_position_script.hpp"
#include "game/missions/exit_car_script.hpp"
#include "game/missions/final_position_script.hpp"
#include "game/missions/hotel_parking_script.hpp"
#include "game/missions/hotelfinallparking.hpp"
#include "game/missions/objective_free_mode.hpp"
#include "game/missions/parking_position_script.hpp"
#include "game/missions/parkingboy_script.hpp"
#include "game/missions/traffic_stop.hpp"
#include "platform/paths/path_follower.hpp"
#include "platform/paths/waypoint_path.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_manager.hpp"
#include "platform/walker/walking_character.hpp"
#include "tools/bot/course.hpp"
#include "tools/bot/lap.hpp"
#include "tools/bot/screen.hpp"

namespace bot {
namespace {

// The dialogs' buttons, in the order the bot answers them: each moves the level on, and the
// dance is declined, which ends the fine two seconds after instead of eighteen.
constexpr const char* kDialogButtons[] = {
    "OkButtonClicked",                         // the objective dialog
    "DoorOpenButtonClicked",                   // a stop's open-door button
    "OKhotelparkingobjectivedialougeclicked",  // parked at the hotel
    "parkingboyokbuttonclicked",               // the key to the attendant
    "OkButtonclicked",                         // the fine
    "DanceDialogNoButtonClicked",
    "Close",  // a full-screen ad, once it may be closed
};

constexpr float kBehindCar = 7;       // metres behind a traffic car to halt it from
constexpr float kCatchUp = 60;        // metres round its lap within which it makes for the car
constexpr float kLapAhead = 30;       // metres on round the lap it makes for, until then
constexpr float kFootStep = 1.2f;     // metres from a way point on foot to take the next
constexpr float kChaseReplan = 1;     // game seconds between routes after a moving car
constexpr float kRespawn = 5;         // metres in one frame: the car was put back, not driven
constexpr float kTour = 150;          // metres to each next place of a free drive
constexpr float kBayPatience = 2.5f;  // game seconds stood in a bay that has not parked the bus
constexpr float kBackOut = 3;         // game seconds of backing out of it

// The stunt car takes its ramps fast and its bends slowly, and knocks its barriers away
// rather than stopping for them.
constexpr Pursuit::Limits kCourse{.cruise = 24,
                                  .bend = 5,
                                  .braking = 4,
                                  .lookAhead = 4,
                                  .lookAheadPerSpeed = 0.35f,
                                  .yields = false};

bool shown(const cb::Ref<cb::Object>& o) { return o && o->activeInHierarchy(); }

Ground placeOf(const cb::Object& o) { return onGround(o.transform().position()); }
Ground facingOf(const cb::Object& o) { return unit(onGround(o.transform().forward())); }

cb::VehicleController* drivenVehicle(SceneIndex& scene) {
  if (auto* manager = scene.first<cb::VehicleManager>())
    if (cb::VehicleController* driven = manager->driven()) return driven;
  return scene.find<cb::VehicleController>([](const auto& v) { return v.enabled(); });
}

bool frozen(const cb::VehicleController& bus) {
  const auto* body = bus.object().getComponent<cb::Rigidbody>();
  return body && body->isKinematic;
}

// The attendant has taken the key: the way to the final bay shows.
bool handedOver(SceneIndex& scene) {
  const auto* boy = scene.first<game::ParkingboyScript>();
  return boy && shown(boy->finalparkingpath);
}

cb::Object* player(SceneIndex& scene) {
  if (auto* exit = scene.first<game::ExitCarScript>(); exit && exit->player)
    return exit->player.get();
  auto* walker = scene.first<cb::WalkingCharacter>();
  return walker ? &walker->object() : nullptr;
}

Ground middleOf(const cb::Collider& c) {
  return onGround(c.object().transform().transformPoint(c.center));
}

// Where a trigger meets who walks into it: the middle of its collider, which may lie off its
// object's own place (the fine is written at the car's kerb side, not in its middle).
Ground triggerOf(const cb::Object& o) {
  const auto* trigger = o.getComponent<cb::Collider>();
  return trigger ? middleOf(*trigger) : placeOf(o);
}

// Where a player boards the bus: its collider tagged "sitcar".
Ground doorOf(const cb::VehicleController& bus) {
  std::vector<cb::Collider*> colliders;
  bus.object().getComponentsInChildren(colliders);
  for (const cb::Collider* c : colliders)
    if (c->compareTag("sitcar")) return middleOf(*c);
  return placeOf(bus.object());
}

}  // namespace

LevelBot::LevelBot(cb::World& world, Options options)
    : world_(world),
      options_(options),
      scene_(world),
      fingers_(world),
      controls_(scene_, fingers_),
      driver_(controls_),
      walker_(scene_, fingers_),
      navigator_(world) {}

LevelResult LevelBot::play(const std::string& scene) {
  if (!world_.scenes().loadScene(scene)) {
    LevelResult result;
    result.scene = scene;
    result.note = "the scene does not load";
    return result;
  }
  world_.frame(options_.frameTime);  // a scene takes over at the start of a frame
  return playHere(scene);
}

bool LevelBot::tapFirst(std::initializer_list<Tap> taps) {
  for (const Tap& tap : taps) {
    cb::Object* button =
        tap.arg ? buttonCalling(scene_, tap.op, *tap.arg) : buttonCalling(scene_, tap.op);
    if (button && fingers_.tap(*button)) return true;
  }
  return false;
}

bool LevelBot::reach(const std::string& scene, std::initializer_list<Tap> taps, double seconds) {
  const double end = world_.time().unscaledTime() + seconds;
  while (world_.time().unscaledTime() < end) {
    if (world_.scenes().activeSceneName() == scene && game::GameplayScript::instance) return true;
    fingers_.beforeFrame();
    tapFirst(taps);
    world_.frame(options_.frameTime);
  }
  return false;
}

bool LevelBot::nextLevel(Tap tap, double seconds) {
  const cb::Ref<game::GameplayScript> old = game::GameplayScript::instance;
  const double end = world_.time().unscaledTime() + seconds;
  while (world_.time().unscaledTime() < end) {
    if (!old && game::GameplayScript::instance) return true;
    fingers_.beforeFrame();
    tapFirst({tap});
    world_.frame(options_.frameTime);
  }
  return false;
}

LevelResult LevelBot::playHere(const std::string& name) {
  LevelResult result;
  result.scene = name;
  const std::string scene = world_.scenes().activeSceneName();
  world_.frame(options_.frameTime);  // the controller's start has set the level time
  heading_.reset();
  driver_.follow({}, true);
  footpath_.clear();
  trouble_.clear();
  const double begin = world_.time().time();
  const long firstFrame = world_.time().frameCount();
  const game::GameplayScript* level = game::GameplayScript::instance.get();
  if (!level) {
    result.note = "no level controller in the scene";
    return result;
  }
  // A fall in the arcade refills the timer, twice before the third fails the level.
  const double limit = 3 * level->currentTime + options_.grace;
  freeDriving_ = scene_.first<game::ObjectiveFreeMode>() != nullptr;
  touring_.reset();
  while (world_.time().time() - begin < limit && !world_.app().quitRequested()) {
    level = game::GameplayScript::instance.get();
    if (!level || world_.scenes().activeSceneName() != scene) {
      result.note = "the scene was left";
      break;
    }
    if (shown(level->GameCompleteDialog)) {
      result.won = true;
      result.secondsToSpare = level->currentTime;
      break;
    }
    if (shown(level->GameFailDialog)) {
      result.note = "failed";
      break;
    }
    // Free driving is won by playing its whole first period, up to the ad break.
    if (freeDriving_ && level->currentTime <= 0 && !level->checkfreemode) {
      result.won = true;
      break;
    }
    fingers_.beforeFrame();
    think();
    world_.frame(options_.frameTime);
  }
  fingers_.liftAll();
  result.gameSeconds = world_.time().time() - begin;
  result.frames = world_.time().frameCount() - firstFrame;
  if (!result.won && result.note.empty()) result.note = "out of time";
  if (!result.won && !trouble_.empty()) result.note += "; " + trouble_;
  return result;
}

void LevelBot::think() {
  if (tapDialogs()) return;
  if (walker_.stick()) {
    controls_.release();
    walk();
    return;
  }
  walker_.stop();
  cb::VehicleController* bus = drivenVehicle(scene_);
  if (!bus || !controls_.shown() || frozen(*bus)) {
    controls_.release();
    // Parked at the hotel's drop-off: out of the bus, to the attendant.
    if (bus && frozen(*bus) && scene_.first<game::HotelParkingScript>() && !handedOver(scene_))
      if (cb::Object* exit = buttonCalling(scene_, "ExitCarClicked")) fingers_.tap(*exit);
    return;
  }
  if (scene_.first<game::game_manager>())
    driveCourse(*bus);
  else
    drive(*bus);
}

void LevelBot::driveCourse(cb::VehicleController& car) {
  const Ground at = placeOf(car.object());
  if (driver_.pursuit().empty() || (at - lastAt_).length() > kRespawn) {
    std::vector<Ground> way = courseRoute(world_);
    if (way.empty()) trouble_ = "no course with a finish on show";
    driver_.follow(std::move(way), true, kCourse);
  }
  lastAt_ = at;
  driver_.drive(car, options_.frameTime);
}

bool LevelBot::tapDialogs() {
  for (const char* op : kDialogButtons)
    if (cb::Object* button = buttonCalling(scene_, op); button && fingers_.centreOf(*button)) {
      controls_.release();
      walker_.stop();
      fingers_.tap(*button);
      return true;
    }
  return false;
}

std::optional<LevelBot::Destination> LevelBot::destination(const cb::VehicleController& bus) {
  const Ground at = placeOf(bus.object());
  const auto bay = [](cb::Object& o) {
    return Destination{cb::Ref<cb::Object>(&o), placeOf(o), facingOf(o), true};
  };
  // The nearest stop still waiting for its passenger; none while one is boarding.
  std::optional<Destination> best;
  bool boarding = false;
  scene_.each<game::ParkingPositionScript>([&](game::ParkingPositionScript& stop) {
    if (stop.isPassengerIsInTheBus) return;
    boarding = boarding || stop.isReadyTostartParking;
    if (!best || (placeOf(stop.object()) - at).length() < (best->point - at).length())
      best = bay(stop.object());
  });
  if (boarding) return std::nullopt;
  if (best) return best;
  if (auto* end = scene_.first<game::FinalPositionScript>())
    return end->isReadyTostartParking ? std::nullopt : std::optional(bay(end->object()));
  if (handedOver(scene_))
    if (auto* last = scene_.first<game::Hotelfinallparking>()) return bay(last->object());
  if (auto* hotel = scene_.first<game::HotelParkingScript>()) return bay(hotel->object());
  if (scene_.first<game::ChallanPositionScript>()) {
    // The fine levels: come up behind the nearest traffic car that can be halted.
    const game::TrafficStop* nearest = nullptr;
    scene_.each<game::TrafficStop>([&](const game::TrafficStop& car) {
      if (!nearest ||
          (placeOf(car.object()) - at).length() < (placeOf(nearest->object()) - at).length())
        nearest = &car;
    });
    if (nearest) {
      cb::Object& car = nearest->object();
      const auto* follower = car.getComponent<cb::PathFollower>();
      if (const cb::WaypointPath* lane = follower ? follower->path.get() : nullptr;
          lane && lane->closed) {
        // Far behind it round its lap: on round the lap its way, to come up behind it.
        const Lap lap(*lane);
        const float bus = lap.along(at);
        const float gap = std::fmod(lap.along(placeOf(car)) - bus + lap.length(), lap.length());
        if (gap > kCatchUp)
          return Destination{cb::Ref<cb::Object>(&car), lap.pointAt(bus + kLapAhead),
                             lap.wayAt(bus + kLapAhead), false};
      }
      return Destination{cb::Ref<cb::Object>(&car), placeOf(car) - facingOf(car) * kBehindCar,
                         facingOf(car), false};
    }
  }
  return std::nullopt;
}

void LevelBot::route(const cb::VehicleController& bus, const Destination& to) {
  const Ground at = placeOf(bus.object()), facing = facingOf(bus.object());
  heading_ = to.place;
  headingPoint_ = to.point;
  sincePlanned_ = 0;
  const float turn = turnRadiusOf(bus);
  std::vector<Ground> way = to.bay ? navigator_.bayRoute(at, facing, to.point, to.facing, turn)
                                   : navigator_.driveRoute(at, facing, to.point, to.facing, turn);
  if (way.size() < 2) {
    trouble_ = "no way found to " + (to.place ? to.place->name() : std::string("its goal"));
    way = {at, to.point};
  }
  driver_.follow(std::move(way), true, to.bay ? kIntoBay : Pursuit::Limits{});
}

void LevelBot::drive(cb::VehicleController& bus) {
  // Halting a traffic car puts the player on foot by the car it pulled over.
  if (scene_.first<game::ChallanPositionScript>())
    if (cb::Object* stop = buttonCalling(scene_, "StopCarClicked"); stop && fingers_.tap(*stop)) {
      controls_.release();
      return;
    }
  auto to = destination(bus);
  if (!to && freeDriving_) to = tour(bus);
  if (!to) {
    controls_.release();
    return;
  }
  sincePlanned_ += options_.frameTime;
  const bool moved = (to->point - headingPoint_).length() > 4 && sincePlanned_ > kChaseReplan;
  if (!(heading_ == to->place.get()) || driver_.pursuit().empty() || moved || driver_.stuck())
    route(bus, *to);
  const bool arrived = driver_.drive(bus, options_.frameTime);
  if (arrived && touring_) {
    touring_.reset();
    ++stage_;
  }
  // Stopped in a bay that does not take the bus: out, and in again straighter.
  waitedInBay_ = arrived && to->bay ? waitedInBay_ + options_.frameTime : 0;
  if (waitedInBay_ > kBayPatience) {
    waitedInBay_ = 0;
    driver_.backUp(kBackOut);
  }
}

std::optional<LevelBot::Destination> LevelBot::tour(const cb::VehicleController& bus) {
  if (!touring_) {
    // Far off in a new direction each time, by the golden angle, so the tour covers the map.
    const float bearing = 2.39996f * static_cast<float>(stage_);
    const Ground far = placeOf(bus.object()) + Ground{std::sin(bearing), std::cos(bearing)} * kTour;
    const auto lane = navigator_.laneNear(far);
    if (!lane) return std::nullopt;
    touring_ = Destination{{}, lane->first, lane->second, false};
  }
  return touring_;
}

std::optional<Ground> LevelBot::walkGoal(bool& boarding) {
  boarding = false;
  const auto* fine = scene_.first<game::ChallanPositionScript>();
  if (fine && game::TrafficStop::TrafficCar) return triggerOf(fine->object());
  if (const auto* boy = scene_.first<game::ParkingboyScript>(); boy && !handedOver(scene_)) {
    const auto* meeting = boy->object().getComponent<cb::BoxCollider>();
    if (meeting && meeting->enabled()) return triggerOf(boy->object());
  }
  const cb::VehicleController* bus = drivenVehicle(scene_);
  if (!bus) return std::nullopt;
  boarding = true;
  return doorOf(*bus);
}

void LevelBot::walk() {
  bool boarding = false;
  const auto goal = walkGoal(boarding);
  const cb::Object* me = player(scene_);
  if (!goal || !me) {
    walker_.stop();
    return;
  }
  if (boarding)
    if (cb::Object* enter = buttonCalling(scene_, "EnterButtonClicked");
        enter && fingers_.tap(*enter)) {
      walker_.stop();
      return;
    }
  const Ground at = placeOf(*me);
  if (footpath_.empty() || (*goal - footGoal_).length() > 1) {
    footpath_ = navigator_.walkRoute(at, *goal);
    footstep_ = 1;
    footGoal_ = *goal;
  }
  while (footstep_ + 1 < footpath_.size() && (footpath_[footstep_] - at).length() < kFootStep)
    ++footstep_;
  walker_.walk(at, footpath_[std::min(footstep_, footpath_.size() - 1)], 0.3f);
}

}  // namespace bot
