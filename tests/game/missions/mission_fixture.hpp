#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/components/animator.hpp"
#include "engine/ui/image.hpp"
#include "game/level/gameplay_script.hpp"
#include "platform/paths/path_follower.hpp"
#include "platform/paths/waypoint_path.hpp"
#include "platform/vehicle/vehicle_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_factory.hpp"
#include "platform/vehicle/vehicle_input.hpp"
#include "platform/walker/walking_character.hpp"

namespace missiontest {

using cb::Vec3;

/// A flat city block for one mission at a time: the ground, the level's four buses under
/// "Cars", and helpers to build bays, walkers and traffic, run frames of 1/60 s and drive.
struct MissionTest : ::testing::Test {
  static constexpr float kFrame = 1.0f / 60;

  cb::World world;
  cb::Scene& scene = world.scene();
  /// The driving camera, looking down +z; it follows nothing until a mission says so.
  cb::Object& mainCamera = make("Main Camera", nullptr, {0, 3, -10});
  cb::VehicleCamera& camera = mainCamera.addComponent<cb::VehicleCamera>();
  cb::Object* cars = nullptr;
  std::array<cb::VehicleController*, 4> buses{};

  // Mission fixtures leave fields a test does not need unset: the lines that says stay in
  // the log's ring, off the test output.
  MissionTest() {
    cb::Log::setQuiet(true);
    cb::Log::clearRecent();
    auto& ground = make("Ground").addComponent<cb::MeshCollider>();
    ground.shape = "box";
    ground.size = {400, 1, 400};
    ground.center = {0, -0.5f, 0};
  }

  ~MissionTest() override { cb::Log::setQuiet(false); }

  cb::Object& make(const std::string& name, cb::Object* parent = nullptr, Vec3 at = {}) {
    cb::Object& o = scene.createObject(name, parent);
    o.transform().setPosition(at);
    return o;
  }

  /// "Cars" with buses 1 … 4 side by side along x, facing +z; each chassis is tagged "Player"
  /// and carries a boarding trigger tagged "sitcar". Bus 1 has the input component.
  void makeCars(std::array<Vec3, 4> at = {Vec3{0, 0, 0}, {8, 0, 0}, {16, 0, 0}, {24, 0, 0}}) {
    cars = &make("Cars");
    cars->setTag("Cars");
    for (int i = 0; i < 4; ++i) {
      buses[i] = cb::makeVehicle(scene, "Bus" + std::to_string(i + 1), "CityBus", at[i], 0, cars);
      cb::Object& bus = buses[i]->object();
      bus.setTag("Player");
      cb::Object& trigger = make("BoardingTrigger", &bus);
      trigger.setTag("sitcar");
      auto& box = trigger.addComponent<cb::BoxCollider>();
      box.isTrigger = true;
      box.center = {0, 1.7f, 0};
      box.size = {3.5f, 2.7f, 13};
    }
    buses[0]->object().addComponent<cb::VehicleInput>();
  }
  cb::Object& bus(int number) { return buses[number - 1]->object(); }
  cb::Rigidbody& body(int number) { return *bus(number).getComponent<cb::Rigidbody>(); }
  cb::VehicleInput& pedals() { return *bus(1).getComponent<cb::VehicleInput>(); }

  /// A trigger box of `size` standing on the ground at `at`.
  cb::BoxCollider& volume(cb::Object& o, Vec3 size) {
    auto& box = o.addComponent<cb::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    box.center = {0, size.y / 2, 0};
    return box;
  }

  /// A character on foot that walks as the stick in the store says, its collider tagged `tag`.
  cb::Object& walker(const std::string& name, Vec3 at, const std::string& tag = "Untagged") {
    cb::Object& w = make(name, nullptr, at + Vec3{0, 0.02f, 0});
    w.setTag(tag);
    w.addComponent<cb::Rigidbody>().mass = 70;
    auto& capsule = w.addComponent<cb::CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    auto& walk = w.addComponent<cb::WalkingCharacter>();
    walk.walkSpeed = 3;
    walk.turnSpeed = 0;
    return w;
  }
  void stick(float x, float y) {
    world.store().setFloat("JoyStickValX", x);
    world.store().setFloat("JoyStickValY", y);
  }

  /// A parking bar, empty.
  cb::Image& bar(const std::string& name = "ParkingBar") {
    auto& image = make(name).addComponent<cb::Image>();
    image.setFillAmount(0);
    return image;
  }

  /// Someone who walks `path` (world points) once enabled: tagged "passengers", with a
  /// kinematic body so the end trigger sees them arrive.
  cb::Object& passenger(cb::Object* parent, const std::vector<Vec3>& path) {
    cb::Object& walker = make("Passenger", parent, path.front());
    walker.setTag("passengers");
    walker.addComponent<cb::Rigidbody>().isKinematic = true;
    walker.addComponent<cb::CapsuleCollider>().center = {0, 1, 0};
    walker.addComponent<cb::Animator>();
    auto& lane = make("Walk").addComponent<cb::WaypointPath>();  // world points: at the root
    lane.points = path;
    auto& follower = walker.addComponent<cb::PathFollower>();
    follower.path = &lane;
    follower.speed = 4;
    follower.setEnabled(false);
    return walker;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
  /// Runs frames until `done` holds or `limit` seconds pass; false if it never held.
  template <class F>
  bool until(F&& done, float limit) {
    for (float t = 0; t < limit; t += kFrame) {
      if (done()) return true;
      world.frame(kFrame);
    }
    return done();
  }

  /// A level controller for a level of `number` that is also the highest unlocked.
  game::GameplayScript& levelController(int number, float seconds = 300) {
    world.store().setInt("CurrentLevel", number);
    world.store().setInt("totalLevels", number);
    world.store().setInt("SelectedMode", 2);
    auto& level = make("Level").addComponent<game::GameplayScript>();
    level.LevelTime = {seconds};
    level.GameCompleteDialog = &make("GameCompleteDialog", &level.object());
    level.GameFailDialog = &make("GameFailDialog", &level.object());
    level.GameCompleteDialog->setActive(false);
    level.GameFailDialog->setActive(false);
    return level;
  }
  bool levelComplete(const game::GameplayScript& level) {
    return level.GameCompleteDialog->activeSelf();
  }

  static bool shown(const cb::Object& o) { return o.activeInHierarchy(); }
  static std::vector<std::string> errorLines() {
    std::vector<std::string> out;
    for (const cb::LogLine& l : cb::Log::recent())
      if (l.level == cb::LogLevel::Error) out.push_back(l.text);
    return out;
  }
};

}  // namespace missiontest
