// From start to the first drawn frame, in a process of its own each time (nothing made once
// per process is shared between runs), in the order the game's window starts: the save, the
// build list and the services; the sound; the OpenGL context at 1280×720 and its shaders;
// the first frame, which builds the first scene, drawn and finished. Run it with
// SDL_VIDEODRIVER=offscreen where there is no display.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>

#include "engine/audio/audio_mixer.hpp"
#include "engine/core/world.hpp"
#include "engine/render/gl/offscreen_view.hpp"
#include "game_world.hpp"

namespace {

using Clock = std::chrono::steady_clock;

enum Phase { kBoot, kSound, kContext, kFirstFrame, kPhaseCount };
constexpr const char* kPhaseNames[kPhaseCount] = {"boot_ms", "sound_ms", "context_ms",
                                                  "first_frame_ms"};
using Phases = std::array<double, kPhaseCount>;

// In the child: each phase's milliseconds, or a negative first one when drawing cannot start.
Phases startOnce() {
  Phases ms{};
  Clock::time_point mark = Clock::now();
  const auto lap = [&](Phase phase) {
    const Clock::time_point now = Clock::now();
    ms[phase] = std::chrono::duration<double, std::milli>(now - mark).count();
    mark = now;
  };
  bench::GameWorld game;
  cb::World& world = game.world;
  world.scenes().loadScene(0);
  lap(kBoot);
  world.service<cb::AudioMixer>();
  lap(kSound);
  cb::OffscreenView view;
  if (!view.open(world, 1280, 720)) return {-1};
  lap(kContext);
  world.frame(1.0f / 60);
  glFinish();
  lap(kFirstFrame);
  return ms;
}

bool startInChild(Phases& ms) {
  int pipe[2];
  if (::pipe(pipe) != 0) return false;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    const Phases measured = startOnce();
    const bool written = ::write(pipe[1], &measured, sizeof measured) == sizeof measured;
    ::_exit(written ? 0 : 1);  // no exit handlers: the parent's are not the child's to run
  }
  ::close(pipe[1]);
  const bool read = child > 0 && ::read(pipe[0], &ms, sizeof ms) == sizeof ms;
  ::close(pipe[0]);
  int status = 0;
  if (child > 0) ::waitpid(child, &status, 0);
  return read && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ms[0] >= 0;
}

void BM_StartToFirstDrawnFrame(benchmark::State& state) {
  Phases total{};
  for (auto _ : state) {
    Phases ms;
    if (!startInChild(ms)) {
      state.SkipWithError("the child could not start drawing");
      return;
    }
    double sum = 0;
    for (int p = 0; p < kPhaseCount; ++p) {
      total[p] += ms[p];
      sum += ms[p];
    }
    state.SetIterationTime(sum / 1000);
  }
  for (int p = 0; p < kPhaseCount; ++p)
    state.counters[kPhaseNames[p]] = total[p] / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartToFirstDrawnFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
