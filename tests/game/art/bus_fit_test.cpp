// Each bus of the garage is drawn by a variant of the "bus" model and driven by a tuning of
// its own; the chassis box of the tuning must be the body the model draws.

#include <gtest/gtest.h>

#include "../../platform/model_bounds.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/components/model.hpp"
#include "game/state/bus_catalogue.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_presets.hpp"

namespace {

TEST(BusFit, EveryBusModelFillsTheChassisOfItsTuningAndStandsOnItsWheels) {
  cb::World world;
  for (const game::BusType& bus : game::busCatalogue()) {
    SCOPED_TRACE(bus.name);
    cb::Object& o = world.scene().createObject(std::string(bus.name));
    o.setActive(false);
    auto& model = o.addComponent<cb::Model>();
    model.model = "bus";
    model.variant = bus.variant;
    o.setActive(true);
    const cb::VehicleTuning* tuning = cb::vehiclePresets().find(bus.handling);
    ASSERT_NE(tuning, nullptr);
    const cbtest::Bounds b = cbtest::boundsOf(o);
    const cb::Vec3 box = tuning->chassisSize;
    EXPECT_NEAR(b.size().z, box.z, 0.5f) << "length";
    EXPECT_NEAR(b.hi.y, tuning->chassisCenter.y + box.y / 2, 0.45f) << "roof";
    EXPECT_LT(b.size().x, box.x + 0.5f) << "mirrors stick out a little";
    int wheels = 0;
    for (const cb::Object* c : o.children())
      if (c->name().starts_with("Wheel")) {
        ++wheels;
        EXPECT_LT(std::abs(c->transform().localPosition().z), box.z / 2) << c->name();
      }
    EXPECT_GE(wheels, 4);
    EXPECT_EQ(wheels % 2, 0);
  }
}

// Every bus of the garage, as the driving scenes dress it: standing still, pulling away and
// turning round a corner on the wheels its model drew.
TEST(BusFit, EveryBusStandsDrivesAndTurnsOnItsOwnWheels) {
  cb::World world;
  auto& ground = world.scene().createObject("Ground").addComponent<cb::MeshCollider>();
  ground.shape = "road";
  ground.size = {3000, 0, 3000};
  std::vector<cb::VehicleController*> buses;
  float x = 0;
  for (const game::BusType& bus : game::busCatalogue()) {
    cb::Object& o = world.scene().createObject(std::string(bus.name));
    o.setActive(false);
    o.transform().setPosition({x, 0, 0});
    x += 40;
    auto& model = o.addComponent<cb::Model>();
    model.model = "bus";
    model.variant = bus.variant;
    o.addComponent<cb::Rigidbody>();
    o.addComponent<cb::VehicleController>().preset = std::string(bus.handling);
    o.setActive(true);
    buses.push_back(o.getComponent<cb::VehicleController>());
  }
  auto run = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.frame(1.0f / 60);
  };
  run(3);
  for (cb::VehicleController* v : buses) {
    SCOPED_TRACE(v->object().name());
    EXPECT_EQ(static_cast<std::size_t>(v->wheelsOnGround()), v->wheelPositions.size());
    EXPECT_GT(v->transform().up().y, 0.999f);
    v->setInputs(0, 1, 0, false);
  }
  run(6);
  for (cb::VehicleController* v : buses) {
    SCOPED_TRACE(v->object().name());
    EXPECT_GT(v->forwardSpeed(), 5);
    v->setInputs(1, 0.4f, 0, false);
  }
  run(3);
  for (cb::VehicleController* v : buses) {
    SCOPED_TRACE(v->object().name());
    const cb::Vec3 f = v->transform().forward();
    EXPECT_GT(std::atan2(f.x, f.z) * cb::kRadToDeg, 30) << "turned right";
    EXPECT_GT(v->transform().up().y, 0.95f) << "on its wheels";
  }
}

}  // namespace
