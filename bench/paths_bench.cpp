// One fixed step of traffic on lanes: cars following a closed path, bare or carrying a
// kinematic body and a box collider as the city's traffic cars do.
#include <benchmark/benchmark.h>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "platform/paths/path_follower.hpp"
#include "platform/paths/waypoint_path.hpp"

namespace {

// Both benchmarks share this setup and differ only in `bodies`, so the gap between their times is
// the cost of carrying a kinematic body and a collider through the step.
void traffic(benchmark::State& state, bool bodies) {
  cb::World world;
  cb::Object& lane = world.scene().createObject("Lane");
  auto& path = lane.addComponent<cb::WaypointPath>();
  path.points = {{0, 0, 0},    {60, 0, 0},  {80, 0, 20},  {80, 0, 80},
                 {60, 0, 100}, {0, 0, 100}, {-20, 0, 80}, {-20, 0, 20}};
  path.closed = true;
  const int cars = static_cast<int>(state.range(0));
  for (int i = 0; i < cars; ++i) {
    cb::Object& car = world.scene().createObject("Car");
    auto& follower = car.addComponent<cb::PathFollower>();
    follower.path = &path;
    follower.endMode = cb::PathFollower::EndMode::Loop;
    follower.speed = 8;
    follower.turnSpeed = 120;
    // Eight matches the number of path points, so each index is valid: with 20 cars, points 0 to 3
    // get three cars and 4 to 7 get two.
    follower.startPoint = i % 8;
    if (bodies) {
      car.addComponent<cb::Rigidbody>().isKinematic = true;
      car.addComponent<cb::BoxCollider>().size = {2, 1.5f, 4.5f};
    }
  }
  // Ten untimed frames keep the first-frame work out of the figures.
  for (int i = 0; i < 10; ++i) world.frame(cb::Time::kFixedStep);
  for (auto _ : state) world.frame(cb::Time::kFixedStep);
  // Counts one item per car per step, so the rate compares across car counts: 1,000 iterations of
  // 20 cars are 20,000 items.
  state.SetItemsProcessed(state.iterations() * cars);
}

void BM_TrafficStep(benchmark::State& state) { traffic(state, false); }
void BM_TrafficStepWithBodies(benchmark::State& state) { traffic(state, true); }

}  // namespace

BENCHMARK(BM_TrafficStep)->Arg(20)->Arg(200);
BENCHMARK(BM_TrafficStepWithBodies)->Arg(20)->Arg(200);
