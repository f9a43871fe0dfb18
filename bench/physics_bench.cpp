// One physics step of a city: a bus driving round, twenty traffic cars moved along a loop by
// game code (kinematic bodies with a trigger each), ten trigger zones on the loop and 500
// static boxes for the buildings, on a road mesh.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "heap_counter.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_factory.hpp"

namespace {

constexpr float kLoopRadius = 60;

// Moves its car a step along a circle every physics step, as a path follower would.
class LoopDriver : public cb::Behaviour {
 public:
  float angle = 0;
  void fixedUpdate() override {
    angle += 10 / kLoopRadius * cb::Time::kFixedStep;  // 10 m/s
    const cb::Vec3 at{kLoopRadius * std::cos(angle), 0.8f, kLoopRadius * std::sin(angle)};
    transform().setPositionAndRotation(at, cb::Quat::euler(0, -angle * cb::kRadToDeg, 0));
  }
};

cb::BoxCollider& box(cb::Object& o, cb::Vec3 size, bool trigger = false) {
  auto& b = o.addComponent<cb::BoxCollider>();
  b.size = size;
  b.isTrigger = trigger;
  return b;
}

void buildCity(cb::World& world) {
  cb::Scene& scene = world.scene();
  auto& road = scene.createObject("Road").addComponent<cb::MeshCollider>();
  road.shape = "road";
  road.size = {400, 0.15f, 400};
  // Buildings on a grid, clear of the loop's ring.
  for (int i = 0, placed = 0; placed < 500; ++i) {
    const float x = float(i % 30 - 15) * 12, z = float(i / 30 - 15) * 12;
    const float r = std::sqrt(x * x + z * z);
    if (r > kLoopRadius - 12 && r < kLoopRadius + 12) continue;
    cb::Object& b = scene.createObject("Building");
    b.transform().setPosition({x, 4, z});
    box(b, {8, 8, 8});
    ++placed;
  }
  for (int i = 0; i < 10; ++i) {
    cb::Object& zone = scene.createObject("Zone");
    const float a = float(i) * 0.628f;
    zone.transform().setPosition({kLoopRadius * std::cos(a), 1, kLoopRadius * std::sin(a)});
    box(zone, {6, 2, 6}, true);
  }
  for (int i = 0; i < 20; ++i) {
    cb::Object& car = scene.createObject("TrafficCar");
    car.setTag("trafficstop");
    box(car, {2, 1.5f, 4.5f});
    car.addComponent<cb::Rigidbody>().isKinematic = true;
    car.addComponent<LoopDriver>().angle = float(i) * 0.314f;
    cb::Object& sensor = scene.createObject("Sensor", &car);
    sensor.transform().setLocalPosition({0, 0, 4});
    box(sensor, {2, 1.5f, 3}, true);
  }
  cb::VehicleController* bus = cb::makeVehicle(scene, "Bus", "CityBus", {0, 0, -20});
  bus->setInputs(0.3f, 0.4f, 0, false);
  // Let everything settle into the simulation and the bus get going.
  for (int i = 0; i < 200; ++i) world.frame(cb::Time::kFixedStep);
}

void BM_CityPhysicsStep(benchmark::State& state) {
  cb::World world;
  buildCity(world);
  long allocations = 0;
  for (auto _ : state) {
    const long before = bench::heapAllocations();
    world.frame(cb::Time::kFixedStep);
    allocations = bench::heapAllocations() - before;
  }
  state.counters["allocations_per_step"] = static_cast<double>(allocations);
}
BENCHMARK(BM_CityPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
