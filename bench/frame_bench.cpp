// The heap use of a frame of a loaded scene that only runs callbacks (their cost beside a peer
// engine's is peer_bench).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/io/scene_file.hpp"
#include "heap_counter.hpp"

namespace {

class Spinner : public cb::Behaviour {
 public:
  float angle = 0;
  void update() override { angle += world().time().deltaTime(); }
};

class Stepper : public cb::Behaviour {
 public:
  int steps = 0;
  void fixedUpdate() override { ++steps; }
  void lateUpdate() override { --steps; }
};

}  // namespace

CB_REGISTER(Spinner) { CB_FIELD(c, angle); }
CB_REGISTER(Stepper) {}

namespace {

// A scene file of `behaviours` spinners, every tenth with a fixed-step and late callback too,
// loaded the way the game loads its scenes.
void buildScene(cb::World& world, int behaviours) {
  std::string text = "{\"objects\": [";
  for (int i = 0; i < behaviours; ++i) {
    if (i) text += ",";
    text += "{\"name\": \"Spinner" + std::to_string(i) +
            "\", \"components\": [{\"type\": \"Spinner\", \"angle\": 1.5}";
    if (i % 10 == 0) text += ", {\"type\": \"Stepper\"}";
    text += "]}";
  }
  text += "]}";
  world.scenes().setBuildList({{"Bench", ""}});
  world.scenes().setBuilder([&](const cb::SceneEntry&, cb::Scene& scene) {
    return cb::loadSceneText(text, "bench.json", scene, {});
  });
  world.scenes().loadScene("Bench");
  world.frame(1.0f / 60);  // loads the scene
  world.frame(1.0f / 60);  // starts everything
  if (world.liveBehaviourCount() != static_cast<std::size_t>(behaviours)) std::abort();
}

void BM_AllocationsPerFrame(benchmark::State& state) {
  cb::World world;
  buildScene(world, 10000);
  for (int i = 0; i < 10; ++i) world.frame(1.0f / 60);  // let every vector reach its size
  long perFrame = 0;
  for (auto _ : state) {
    const long before = bench::heapAllocations();
    world.frame(1.0f / 60);
    perFrame = bench::heapAllocations() - before;
  }
  state.counters["allocations_per_frame"] = static_cast<double>(perFrame);
}
BENCHMARK(BM_AllocationsPerFrame);

}  // namespace
