// Drawing every scene of the build, and the city the levels share, at 1280×720 under this
// machine's OpenGL (a software renderer when there is no GPU), two seconds in with the
// accelerator down: frames per second, draw calls and triangles, the CPU time of issuing
// them and the heap use of a drawn frame; and the making of the sprites' and the fonts'
// distance fields at start-up.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/parallel.hpp"
#include "engine/core/world.hpp"
#include "engine/render/gl/font_atlas.hpp"
#include "engine/render/gl/offscreen_view.hpp"
#include "engine/render/gl/renderer.hpp"
#include "engine/render/gl/scene_pass.hpp"
#include "engine/ui/sprite_atlas.hpp"
#include "game_world.hpp"
#include "heap_counter.hpp"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrame = 1.0f / 60;
using Clock = std::chrono::steady_clock;

// CPU time of every thread of the process: a software renderer's shading shows here as the
// work of a frame, which the machine's other load does not change as it changes the wall time.
double processSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A whole frame of the world as the window runs it, finished on the GPU side before the clock
// stops.
void frameDrawn(benchmark::State& state, const std::string& scene) {
  bench::GameWorld game;
  cb::World& world = game.world;
  if (!game.startDriving(scene)) {
    state.SkipWithError("the scene was refused");
    return;
  }
  cb::OffscreenView view;
  if (!view.open(world, kWidth, kHeight)) {
    state.SkipWithError(view.error().c_str());
    return;
  }
  // What a first picture makes once, and the first shadow map kept between frames: its
  // texture and the program that copies it, which llvmpipe compiles at its first draw.
  for (std::uint32_t i = 0; i < cb::gl::ScenePass::kStillFrames + 10; ++i) world.frame(kFrame);
  glFinish();
  double issuing = 0;
  long allocations = 0;
  int keptRedraws = 0;
  const double cpuStart = processSeconds();
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    const long before = bench::heapAllocations();
    world.frame(kFrame);
    glFinish();
    allocations += bench::heapAllocations() - before;
    issuing += view.renderer().stats().drawSeconds;
    keptRedraws += view.renderer().stats().scene.keptRedrawn ? 1 : 0;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = processSeconds() - cpuStart;
  const auto frames = static_cast<double>(state.iterations());
  state.counters["fps"] = frames / seconds;
  state.counters["cpu_ms"] = cpu / frames * 1000;
  state.counters["draw_issue_ms"] = issuing / frames * 1000;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  const cb::gl::SceneStats& stats = view.renderer().stats().scene;
  state.counters["drawn"] = stats.drawn;
  state.counters["culled"] = stats.culled;
  state.counters["occluded"] = stats.occluded;
  state.counters["shadow_casters"] = stats.shadowCasters;
  state.counters["kept_casters"] = stats.keptCasters;
  state.counters["kept_redraws_per_frame"] = keptRedraws / frames;
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles;
  state.counters["lights"] = stats.lights;
}

// Every cell of the game's icons made into a distance field, as drawing each icon once does.
void BM_SpriteAtlasBake(benchmark::State& state) {
  for (auto _ : state) {
    const cb::SpriteAtlas atlas(cb::sprites());
    cb::parallelFor(atlas.cellCount(),
                    [&](std::size_t cell) { benchmark::DoNotOptimize(atlas.cellTexels(cell)); });
  }
  state.counters["sprites"] = static_cast<double>(cb::sprites().entries().size());
}
BENCHMARK(BM_SpriteAtlasBake)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every glyph of both faces made into a distance field and uploaded, as drawing each once does.
void BM_FontAtlasBake(benchmark::State& state) {
  cb::World world;
  cb::OffscreenView view;
  if (!view.open(world, 64, 64)) {
    state.SkipWithError(view.error().c_str());
    return;
  }
  for (auto _ : state) {
    cb::gl::FontAtlas atlas;
    for (const bool bold : {false, true})
      for (const char32_t code : cb::gl::FontAtlas::coveredCodePoints()) atlas.glyph(bold, code);
    atlas.upload();
    benchmark::DoNotOptimize(atlas.texture());
  }
}
BENCHMARK(BM_FontAtlasBake)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // A fixed count of frames, for counting instructions under valgrind, where two seconds of
  // wall time would draw a count of frames that moves with the machine.
  const char* frames = std::getenv("CB_RENDER_FRAMES");
  for (const std::string& scene : bench::measuredScenes()) {
    auto* b = benchmark::RegisterBenchmark(("drawn/" + scene).c_str(), frameDrawn, scene)
                  ->Unit(benchmark::kMillisecond)
                  ->UseRealTime();
    if (frames)
      b->Iterations(std::max(1, std::atoi(frames)));
    else
      b->MinTime(2);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
