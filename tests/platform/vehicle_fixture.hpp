#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_factory.hpp"
#include "platform/vehicle/vehicle_input.hpp"

namespace cbtest {

/// A flat world 600 m square and helpers to drive in it, a frame of 1/60 s at a time.
struct VehicleTest : ::testing::Test {
  static constexpr float kFrame = 1.0f / 60;
  cb::World world;

  VehicleTest() {
    auto& road = world.scene().createObject("Ground").addComponent<cb::MeshCollider>();
    road.shape = "road";
    road.size = {3000, 0, 3000};
  }
  /// The bus the player drives (content/prefabs/city_bus.json) standing at `at`, facing
  /// `heading` degrees about the vertical. Its controls are off: a test hands the controller
  /// its inputs, or switches them on to drive as the player does.
  cb::VehicleController& bus(cb::Vec3 at = {}, float heading = 0, cb::Object* parent = nullptr) {
    cb::Object* o = cb::instantiatePrefab(world.scene(), "city_bus", parent, CITYBUS_CONTENT_DIR);
    EXPECT_NE(o, nullptr);
    o->transform().setPositionAndRotation(at, cb::Quat::euler(0, heading, 0));
    o->getComponent<cb::VehicleInput>()->setEnabled(false);
    return *o->getComponent<cb::VehicleController>();
  }
  /// A vehicle of a named tuning without a model: a chassis box on four bare wheels.
  cb::VehicleController& vehicle(const std::string& preset, cb::Vec3 at = {}) {
    cb::VehicleController* v = cb::makeVehicle(world.scene(), preset, preset, at);
    EXPECT_NE(v, nullptr);
    return *v;
  }
  void seconds(float s) {
    for (int i = 0, n = int(s / kFrame + 0.5f); i < n; ++i) world.frame(kFrame);
  }
  /// Runs frames until `done` holds or `limit` seconds pass; returns the seconds taken.
  template <class F>
  float until(F&& done, float limit) {
    float t = 0;
    while (!done() && t < limit) {
      world.frame(kFrame);
      t += kFrame;
    }
    return t;
  }
  static float heading(const cb::VehicleController& v) {
    const cb::Vec3 f = v.transform().forward();
    return std::atan2(f.x, f.z) * cb::kRadToDeg;
  }
  static float uprightness(const cb::VehicleController& v) { return v.transform().up().y; }
  float busSpeed() { return world.store().getFloat("BusSpeed", -999); }
};

}  // namespace cbtest
