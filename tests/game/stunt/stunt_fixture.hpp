#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../arcade/arcade_fixture.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/components/camera.hpp"
#include "engine/ui/image.hpp"
#include "game/arcade/game_manager.hpp"
#include "game/level/gameplay_script.hpp"
#include "game/stunt/stunt_fail_script.hpp"
#include "game/stunt/stunt_final_position.hpp"
#include "platform/vehicle/vehicle_camera.hpp"
#include "platform/vehicle/vehicle_input.hpp"

namespace stunt_test {

/// A stunt level built in code: the level controller with a level time per course, the
/// manager with two courses and their start markers, the car with both stunt triggers, the
/// camera following it, and volumes the car is moved into to touch them.
struct StuntScene : arcade_test::ArcadeTest {
  static constexpr float kLevelTimes[] = {30, 45};

  cb::Object& levelObject = make("Level");
  cb::Object& completeDialog = make("CompleteDialog", false);
  cb::Object& failDialog = make("FailDialog", false);
  cb::Object& cars = make("Cars");
  cb::Object& car = make("Car", true, &cars);
  cb::Object& starts = make("Starts");
  cb::Object& courses = make("Courses");
  cb::Object& camera = make("Main Camera");
  cb::Object& banner = make("FailedBanner");
  cb::Object& completeText = make("CompleteText", false);
  cb::Object& failShow = make("stuntfailshow");

  game::GameplayScript* level = nullptr;
  game::StuntFailScript* fail = nullptr;
  game::StuntFinalPosition* finish = nullptr;
  cb::VehicleInput* input = nullptr;

  StuntScene() {
    for (int i = 0; i < 2; ++i) {
      make("Start" + std::to_string(i), true, &starts).transform().setPosition({0, 40, 200.0f * i});
      make("Course" + std::to_string(i), false, &courses);
    }
    auto& body = car.addComponent<cb::Rigidbody>();
    body.useGravity = false;
    car.addComponent<cb::BoxCollider>().size = {2, 1, 4};
    input = &car.addComponent<cb::VehicleInput>();
    fail = &car.addComponent<game::StuntFailScript>();
    finish = &car.addComponent<game::StuntFinalPosition>();
    auto& image = banner.addComponent<cb::Image>();
    image.setEnabled(false);
    fail->failedimage = &image;
    finish->completeText = &completeText;
    camera.addComponent<cb::Camera>().main = true;
    camera.addComponent<cb::VehicleCamera>().target = &car;
    auto& failBox = failShow.addComponent<cb::BoxCollider>();
    failBox.isTrigger = true;
    failShow.transform().setPosition({0, -500, 0});
  }

  /// Starts the level at course `course` with the car on its marker.
  void begin(int course) {
    world.store().setInt("level_number", course);
    level = &levelObject.addComponent<game::GameplayScript>();
    level->LevelTime.assign(std::begin(kLevelTimes), std::end(kLevelTimes));
    level->GameCompleteDialog = &completeDialog;
    level->GameFailDialog = &failDialog;
    cb::Object& holder = make("Manager", false);
    auto& manager = holder.addComponent<game::game_manager>();
    manager.cars = &cars;
    manager.start_position = &starts;
    manager.imposible_levels = &courses;
    holder.setActive(true);
    cb::Log::setQuiet(true);  // the manager's car has no body to paint
    frames(1);
    cb::Log::setQuiet(false);
  }

  /// A trigger volume with a tag, far from the track; `touch` moves the car into it.
  cb::Object& volume(const std::string& tag, cb::Vec3 at) {
    cb::Object& o = make(tag + "Volume");
    o.setTag(tag);
    o.transform().setPosition(at);
    auto& box = o.addComponent<cb::BoxCollider>();
    box.isTrigger = true;
    box.size = {10, 4, 10};
    return o;
  }
  /// Moves the car into `o` and steps until the contacts are in; the car is then put back
  /// where it was, so the next touch is a fresh entry.
  void touch(const cb::Object& o) {
    const cb::Vec3 was = car.transform().position();
    car.setActive(true);
    car.transform().setPosition(o.transform().position());
    frames(2);
    if (car.transform().position() == o.transform().position()) car.transform().setPosition(was);
    frames(2);
  }
  /// Lets the game run for `real` seconds of real time, a frame at a time.
  void run(float real) { frames(static_cast<int>(real / arcade_test::kFrame + 0.5f)); }

  bool following() const { return camera.getComponent<cb::VehicleCamera>()->target.get() == &car; }
  bool onMarker(int course) const {
    return (car.transform().position() - starts.child(std::size_t(course))->transform().position())
               .length() < 0.05f;
  }
};

}  // namespace stunt_test
