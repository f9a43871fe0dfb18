#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "engine/core/handle.hpp"
#include "tools/bot/driver.hpp"
#include "tools/bot/driving_controls.hpp"
#include "tools/bot/fingers.hpp"
#include "tools/bot/level_result.hpp"
#include "tools/bot/navigator.hpp"
#include "tools/bot/scene_index.hpp"
#include "tools/bot/walker.hpp"

namespace cb {
class Object;
class VehicleController;
class World;
}  // namespace cb

namespace bot {

/// Plays one level the way a player would: it reads where the level's objectives are from
/// the scene, and acts only through the touch screen (the game's buttons, the pedals, the
/// steering buttons and the walking stick), frame by frame at a fixed frame time.
class LevelBot {
 public:
  struct Options {
    float frameTime = 1.0f / 60;
    /// Game seconds past the level's own time before it gives up.
    double grace = 10;
  };

  LevelBot(cb::World& world, Options options);
  cb::World& world() { return world_; }
  const Options& options() const { return options_; }

  /// Loads `scene` and plays it until it is won or lost.
  LevelResult play(const std::string& scene);
  /// Plays the level on show until it is won or lost; `name` names it in the result.
  LevelResult playHere(const std::string& name);

  /// A button to tap on the way through menus: the operation it calls, and its argument
  /// when several buttons call the same one.
  struct Tap {
    const char* op;
    std::optional<int> arg;
  };
  /// Taps through the menus, each frame the first of `taps` that is on screen, until `scene`
  /// is being played; false when it is not within `seconds` of game time.
  bool reach(const std::string& scene, std::initializer_list<Tap> taps, double seconds = 60);
  /// Taps `tap` until the level on show has given way to a new one; false when no new level
  /// comes within `seconds`.
  bool nextLevel(Tap tap, double seconds = 10);

 private:
  /// Where the bus is to go next, read from the objectives shown in the scene.
  struct Destination {
    cb::Ref<cb::Object> place;
    /// Ground point and the way the bus faces there; `bay` to stop in it, facing that way.
    Ground point, facing;
    bool bay = false;
  };

  /// One frame of decisions, before the frame runs.
  void think();
  bool tapDialogs();
  /// Taps the first of `taps` on screen; whether it found one.
  bool tapFirst(std::initializer_list<Tap> taps);
  void drive(cb::VehicleController& bus);
  void walk();
  std::optional<Destination> destination(const cb::VehicleController& bus);
  /// Where the player on foot is to go, and whether that is the bus to board.
  std::optional<Ground> walkGoal(bool& boarding);
  void route(const cb::VehicleController& bus, const Destination& to);
  /// The arcade: along the course, again from the start after a fall puts the car back.
  void driveCourse(cb::VehicleController& car);
  /// Free driving has no objective: it tours the streets, from one far lane to the next.
  std::optional<Destination> tour(const cb::VehicleController& bus);

  cb::World& world_;
  Options options_;
  SceneIndex scene_;
  Fingers fingers_;
  DrivingControls controls_;
  Driver driver_;
  StickWalker walker_;
  Navigator navigator_;
  cb::Ref<cb::Object> heading_;  // the place the route goes to
  Ground headingPoint_;
  Ground lastAt_;
  bool freeDriving_ = false;
  float waitedInBay_ = 0;
  int stage_ = 0;  // how many places of the tour it has reached
  std::optional<Destination> touring_;
  float sincePlanned_ = 0;
  std::vector<Ground> footpath_;
  std::size_t footstep_ = 0;
  Ground footGoal_;
  std::string trouble_;  // what the bot could not do, for the table
};

}  // namespace bot
