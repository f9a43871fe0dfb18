// Drawing the street demo and the widget gallery at 1280×720 under this machine's OpenGL (a
// software renderer when there is no GPU): frames per second, the CPU time of the same frame
// without drawing, the heap use of a drawn frame, and the making of the sprites' distance
// fields at start-up.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "drawn_city.hpp"
#include "engine/core/world.hpp"
#include "engine/io/build_list.hpp"
#include "engine/render/gl/font_atlas.hpp"
#include "engine/render/gl/offscreen_view.hpp"
#include "engine/render/gl/renderer.hpp"
#include "engine/ui/sprite_atlas.hpp"
#include "heap_counter.hpp"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrame = 1.0f / 60;

void warmUp(cb::World& world) {
  for (int i = 0; i < 10; ++i) world.frame(kFrame);
}

// A whole frame of the world as the window runs it, finished on the GPU side before the clock
// stops.
void frameDrawn(benchmark::State& state, cb::World& world) {
  cb::OffscreenView view;
  if (!view.open(world, kWidth, kHeight)) {
    state.SkipWithError(view.error().c_str());
    return;
  }
  warmUp(world);
  glFinish();
  double issuing = 0;
  long allocations = 0;
  for (auto _ : state) {
    const long before = bench::heapAllocations();
    world.frame(kFrame);
    glFinish();
    allocations += bench::heapAllocations() - before;
    issuing += view.renderer().stats().drawSeconds;
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["draw_issue_ms"] = issuing / frames * 1000;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  const cb::gl::SceneStats& scene = view.renderer().stats().scene;
  state.counters["drawn"] = scene.drawn;
  state.counters["culled"] = scene.culled;
  state.counters["draw_calls"] = scene.drawCalls;
  state.counters["triangles"] = scene.triangles;
  state.counters["lights"] = scene.lights;
}
void frameDrawn(benchmark::State& state, const char* scene) {
  cb::World world;
  cb::useContent(world, CITYBUS_CONTENT_DIR);
  world.scenes().loadScene(scene);
  world.frame(1.0f / 60);
  frameDrawn(state, world);
}
void BM_StreetFrameDrawn(benchmark::State& state) { frameDrawn(state, "StreetDemo"); }
BENCHMARK(BM_StreetFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
// Five by five blocks of the city at street level, by day, by night and by a rainy night: the
// heaviest pictures a level draws.
void cityFrameDrawn(benchmark::State& state, const char* sky) {
  cb::World world;
  bench::buildDrawnCity(world, 5, sky);
  world.frame(1.0f / 60);
  frameDrawn(state, world);
}
void BM_CityDayFrameDrawn(benchmark::State& state) { cityFrameDrawn(state, "day"); }
BENCHMARK(BM_CityDayFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
void BM_CityNightFrameDrawn(benchmark::State& state) { cityFrameDrawn(state, "night"); }
BENCHMARK(BM_CityNightFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
void BM_CityNightRainFrameDrawn(benchmark::State& state) { cityFrameDrawn(state, "night_rain"); }
BENCHMARK(BM_CityNightRainFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// Every widget prefab on one screen over a street.
void BM_GalleryFrameDrawn(benchmark::State& state) { frameDrawn(state, "WidgetGallery"); }
BENCHMARK(BM_GalleryFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The game's icons made into distance fields, as the first drawing pass does once.
void BM_SpriteAtlasBake(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(cb::SpriteAtlas(cb::sprites()));
  state.counters["sprites"] = static_cast<double>(cb::sprites().entries().size());
}
BENCHMARK(BM_SpriteAtlasBake)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fonts' glyphs made into distance fields and uploaded, as the first drawing pass does once.
void BM_FontAtlasBake(benchmark::State& state) {
  cb::World world;
  cb::OffscreenView view;
  if (!view.open(world, 64, 64)) {
    state.SkipWithError(view.error().c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(cb::gl::FontAtlas().texture());
}
BENCHMARK(BM_FontAtlasBake)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame with drawing off: behaviours, physics, the vehicle, animators, effects and
// the widgets' layout.
void BM_StreetFrameWithoutDrawing(benchmark::State& state) {
  cb::World world;
  cb::useContent(world, CITYBUS_CONTENT_DIR);
  world.scenes().loadScene("StreetDemo");
  world.frame(1.0f / 60);
  warmUp(world);
  for (auto _ : state) world.frame(kFrame);
}
BENCHMARK(BM_StreetFrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
