// Every scene of the build, headless, as the game runs it: the time to load it (its file read
// and built, every behaviour woken and started, its first frame run), and the CPU time of one
// frame of it with behaviours and physics, the accelerator held down.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/audio/sound_bank.hpp"
#include "game_world.hpp"
#include "heap_counter.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

void load(benchmark::State& state, const std::string& scene) {
  // Made once at start-up, while the window opens: no scene change of a running game waits
  // for it.
  cb::SoundBank::shared().clips();
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<bench::GameWorld>();
    state.ResumeTiming();
    if (!game->load(scene)) state.SkipWithError("the scene was refused");
    state.PauseTiming();
    state.counters["objects"] = static_cast<double>(game->world.scene().objectCount());
    game.reset();
    state.ResumeTiming();
  }
}

void frame(benchmark::State& state, const std::string& scene) {
  bench::GameWorld game;
  if (!game.startDriving(scene)) {
    state.SkipWithError("the scene was refused");
    return;
  }
  cb::World& world = game.world;
  long allocations = 0;
  for (auto _ : state) {
    const long before = bench::heapAllocations();
    world.frame(kFrame);
    allocations += bench::heapAllocations() - before;
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["objects"] = static_cast<double>(world.scene().objectCount());
  state.counters["behaviours"] = static_cast<double>(world.liveBehaviourCount());
  if (world.scenes().activeSceneName() != scene)
    state.SkipWithError(("moved on to " + world.scenes().activeSceneName()).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // Ten seconds of play each: within every level's time.
  for (const std::string& scene : bench::measuredScenes()) {
    benchmark::RegisterBenchmark(("load/" + scene).c_str(), load, scene)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(10);
    benchmark::RegisterBenchmark(("frame/" + scene).c_str(), frame, scene)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(600);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
