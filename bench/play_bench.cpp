// Headless simulation speed: every numbered level, free driving and the shared city played
// from their first frame by bench/plays/drive.txt (a minute and a half of driving), at the
// game's frame time, as `citybus --headless --script` plays them, with no one seeing the frames.
// The figure is game seconds per wall second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/audio/sound_bank.hpp"
#include "engine/headless/play_script.hpp"
#include "engine/headless/script_driver.hpp"
#include "engine/render/components/draw_list.hpp"
#include "game_world.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

void play(benchmark::State& state, const std::string& scene, const cb::PlayScript& script) {
  // A running game has made its sounds and read the city's files by the time it changes
  // scene; so has this process before it times a play, whichever scene comes first.
  cb::SoundBank::shared().clips();
  if (bench::GameWorld warm; !warm.load(scene)) {
    state.SkipWithError("the scene was refused");
    return;
  }
  using Clock = std::chrono::steady_clock;
  double gameSeconds = 0, wallSeconds = 0;
  long frames = 0;
  for (auto _ : state) {
    bench::GameWorld game;
    game.world.service<cb::DrawList>().shown = false;
    const Clock::time_point start = Clock::now();
    if (!game.load(scene)) {
      state.SkipWithError("the scene was refused");
      return;
    }
    cb::ScriptDriver driver(game.world, kFrame);
    if (!driver.run(script)) {
      state.SkipWithError(driver.failure().c_str());
      return;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(wall);
    wallSeconds += wall;
    gameSeconds += game.world.time().unscaledTime();
    frames += game.world.time().frameCount();
  }
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  static const std::optional<cb::PlayScript> script =
      cb::PlayScript::load(CITYBUS_BENCH_DIR "/plays/drive.txt", error);
  if (!script) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  for (const std::string& scene : bench::measuredScenes())
    if (bench::isDrivingScene(scene))
      benchmark::RegisterBenchmark(("play/" + scene).c_str(), play, scene, *script)
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime()
          ->Iterations(3);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
