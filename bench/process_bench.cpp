// What a fresh process of the game costs, measured in a process of its own each time (nothing
// made once per process is shared between runs): the time from start to the first drawn
// frame, made the way the game's window makes it (the save, the build list, the services, the
// sound bank and the fonts on another thread while the hidden window and its OpenGL context at
// 1280×720 open; then the renderer, which makes the widgets' shaders and textures at once and
// the 3D pass at the first frame that shows 3D; the first frame: the boot scene built and
// started, its drawing issued, then finished on the GPU side) and the slowest and the mean
// frame of the rest of the first second, where the 3D pass is made, and a bare context alone for
// comparison; and the peak memory of playing each level drawn at 1280×720. Run it with
// SDL_VIDEODRIVER=offscreen where there is no display.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <string>

#include "engine/audio/audio_mixer.hpp"
#include "engine/core/world.hpp"
#include "engine/render/gl/gl_surface.hpp"
#include "engine/render/gl/offscreen_view.hpp"
#include "engine/render/gl/renderer.hpp"
#include "game/state/store_keys.hpp"
#include "game_world.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrame = 1.0f / 60;

// Runs `measure` in a child process and hands back what it returned; false when the child
// failed or said so with a negative first figure.
template <class Figures, class Measure>
bool inChild(Figures& figures, const Measure& measure) {
  int pipe[2];
  if (::pipe(pipe) != 0) return false;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    const Figures measured = measure();
    const bool written = ::write(pipe[1], &measured, sizeof measured) == sizeof measured;
    ::_exit(written ? 0 : 1);  // no exit handlers: the parent's are not the child's to run
  }
  ::close(pipe[1]);
  const bool read = child > 0 && ::read(pipe[0], &figures, sizeof figures) == sizeof figures;
  ::close(pipe[0]);
  int status = 0;
  if (child > 0) ::waitpid(child, &status, 0);
  return read && WIFEXITED(status) && WEXITSTATUS(status) == 0 && figures[0] >= 0;
}

enum Phase {
  kBoot,
  kSound,
  kFonts,
  kContext,
  kWait,
  kRenderer,
  kScene,
  kDraw,
  kFinish,
  kPhaseCount
};
constexpr const char* kPhaseNames[kPhaseCount] = {"boot_ms",    "sound_ms", "fonts_ms",
                                                  "context_ms", "wait_ms",  "renderer_ms",
                                                  "scene_ms",   "draw_ms",  "finish_ms"};
// The phases, the time from start to the first frame finished (the first three phases run
// beside the context), then the slowest and the mean of the frames that follow in the first
// second: what the start leaves for later must not make one of them stutter.
constexpr int kTotal = kPhaseCount, kWorstFrame = kPhaseCount + 1, kMeanFrame = kPhaseCount + 2;
constexpr int kLaterFrames = 59;
using Phases = std::array<double, kPhaseCount + 3>;

double msSince(Clock::time_point& mark) {
  const Clock::time_point now = Clock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - mark).count();
  mark = now;
  return ms;
}

cb::gl::GlSurface::Options hiddenWindow() {
  cb::gl::GlSurface::Options options;
  options.width = kWidth;
  options.height = kHeight;
  options.visible = false;
  options.vsync = false;
  options.offscreen = true;
  return options;
}

// A first launch opens on the consent dialog; a returning player's, with consent in the save,
// on the loading panel.
Phases startOnce(bool returning) {
  Phases ms{};
  const Clock::time_point start = Clock::now();
  cb::gl::GlSurface surface;
  std::unique_ptr<bench::GameWorld> game;
  std::future<void> booted = std::async(std::launch::async, [&] {
    Clock::time_point mark = Clock::now();
    game = std::make_unique<bench::GameWorld>();
    if (returning) game::write(game->world.store(), game::keys::PrivacyAccepted, 1);
    game->world.scenes().loadScene(0);
    ms[kBoot] = msSince(mark);
    game->world.service<cb::AudioMixer>();
    ms[kSound] = msSince(mark);
    cb::Renderer::prepare();
    ms[kFonts] = msSince(mark);
  });
  Clock::time_point mark = start;
  const bool opened = surface.open(hiddenWindow());
  ms[kContext] = msSince(mark);
  booted.get();
  ms[kWait] = msSince(mark);
  if (!opened) return {-1};
  cb::World& world = game->world;
  auto& renderer = world.service<cb::Renderer>();
  renderer.setTarget(0, kWidth, kHeight);  // the window's own framebuffer
  if (!renderer.ready()) return {-1};
  ms[kRenderer] = msSince(mark);
  // The first frame builds the boot scene and draws it; the renderer times its own part.
  world.frame(kFrame);
  ms[kScene] = msSince(mark);
  ms[kDraw] = renderer.stats().drawSeconds * 1000;
  ms[kScene] -= ms[kDraw];
  surface.swap();
  glFinish();
  ms[kFinish] = msSince(mark);
  ms[kTotal] = std::chrono::duration<double, std::milli>(mark - start).count();
  for (int frame = 0; frame < kLaterFrames; ++frame) {
    world.frame(kFrame);
    surface.swap();
    glFinish();
    const double took = msSince(mark);
    ms[kWorstFrame] = std::max(ms[kWorstFrame], took);
    ms[kMeanFrame] += took / kLaterFrames;
  }
  renderer.releaseGpu();  // before the context goes
  return ms;
}

void BM_StartToFirstDrawnFrame(benchmark::State& state) {
  Phases sum{};
  double worstFrame = 0;
  for (auto _ : state) {
    Phases ms;
    if (!inChild(ms, [returning = state.range(0) != 0] { return startOnce(returning); })) {
      state.SkipWithError("the child could not start drawing");
      return;
    }
    for (std::size_t p = 0; p < ms.size(); ++p) sum[p] += ms[p];
    worstFrame = std::max(worstFrame, ms[kWorstFrame]);
    state.SetIterationTime(ms[kTotal] / 1000);
  }
  const auto runs = static_cast<double>(state.iterations());
  for (int p = 0; p < kPhaseCount; ++p) state.counters[kPhaseNames[p]] = sum[p] / runs;
  state.counters["total_ms"] = sum[kTotal] / runs;
  state.counters["worst_frame_ms"] = worstFrame;
  state.counters["mean_frame_ms"] = sum[kMeanFrame] / runs;
}
BENCHMARK(BM_StartToFirstDrawnFrame)
    ->ArgName("returning")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The part of the context phase that is the driver's alone: a bare OpenGL context of the
// same size, with nothing of ours built on it.
std::array<double, 1> openBareContext() {
  const Clock::time_point start = Clock::now();
  cb::gl::GlSurface surface;
  if (!surface.open(hiddenWindow())) return {-1};
  glFinish();
  return {std::chrono::duration<double, std::milli>(Clock::now() - start).count()};
}

void BM_BareContext(benchmark::State& state) {
  double total = 0;
  for (auto _ : state) {
    std::array<double, 1> ms{};
    if (!inChild(ms, openBareContext)) {
      state.SkipWithError("the child could not open a context");
      return;
    }
    state.SetIterationTime(ms[0] / 1000);
    total += ms[0];
  }
  state.counters["context_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BareContext)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The process's peak resident memory so far, in megabytes (VmHWM of /proc/self/status).
double peakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word;)
    if (word == "VmHWM:") {
      double kilobytes = 0;
      status >> kilobytes;
      return kilobytes / 1024;
    }
  return -1;
}

// Six seconds of the level driven and drawn, as the window plays it.
std::array<double, 1> peakWhilePlaying(const std::string& scene) {
  bench::GameWorld game;
  cb::OffscreenView view;
  if (!view.open(game.world, kWidth, kHeight) || !game.startDriving(scene)) return {-1};
  for (int i = 0; i < 240; ++i) game.world.frame(kFrame);
  glFinish();
  return {peakMegabytes()};
}

void peakMemory(benchmark::State& state, const std::string& scene) {
  std::array<double, 1> peak{};
  for (auto _ : state)
    if (!inChild(peak, [&] { return peakWhilePlaying(scene); })) {
      state.SkipWithError("the child could not play the scene");
      return;
    }
  state.counters["peak_MB"] = peak[0];
}

}  // namespace

int main(int argc, char** argv) {
  for (const std::string& scene : bench::measuredScenes())
    if (bench::isDrivingScene(scene))
      benchmark::RegisterBenchmark(("peak_memory/" + scene).c_str(), peakMemory, scene)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
