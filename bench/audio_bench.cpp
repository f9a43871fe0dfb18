// Sound: making the sound bank at start-up, each clip alone, and mixing one device buffer.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/clips.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/core/world.hpp"

namespace {

void soundBank(benchmark::State& state) {
  for (auto _ : state) {
    cb::SoundBank bank;
    benchmark::DoNotOptimize(bank.clips().data());
  }
}
BENCHMARK(soundBank)->Unit(benchmark::kMillisecond)->UseRealTime();

template <cb::AudioClip (*Make)()>
void clip(benchmark::State& state) {
  for (auto _ : state) {
    cb::AudioClip c = Make();
    benchmark::DoNotOptimize(c.samples.data());
  }
}
BENCHMARK(clip<cb::clips::click>)->Name("clip/click")->Unit(benchmark::kMillisecond);
BENCHMARK(clip<cb::clips::engine>)->Name("clip/engine")->Unit(benchmark::kMillisecond);
BENCHMARK(clip<cb::clips::nitro>)->Name("clip/nitro")->Unit(benchmark::kMillisecond);
BENCHMARK(clip<cb::clips::horn>)->Name("clip/horn")->Unit(benchmark::kMillisecond);
BENCHMARK(clip<cb::clips::levelComplete>)
    ->Name("clip/level_complete")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(clip<cb::clips::levelFailed>)->Name("clip/level_failed")->Unit(benchmark::kMillisecond);
BENCHMARK(clip<cb::clips::musicMenu>)->Name("clip/music_menu")->Unit(benchmark::kMillisecond);
BENCHMARK(clip<cb::clips::musicDrive>)->Name("clip/music_drive")->Unit(benchmark::kMillisecond);
BENCHMARK(clip<cb::clips::musicDance>)->Name("clip/music_dance")->Unit(benchmark::kMillisecond);

// One 512-frame buffer (11.6 ms of sound) with this many voices, resampled.
void mixBuffer(benchmark::State& state) {
  constexpr std::size_t kFrames = 512;
  cb::World world;
  auto& mixer = world.service<cb::AudioMixer>();
  const char* names[] = {"music_drive", "engine", "nitro", "horn"};
  for (int i = 0; i < state.range(0); ++i)
    mixer.start(*mixer.bank().find(names[i % 4]),
                {0.5f, 0.8f + 0.1f * static_cast<float>(i % 5), true});
  std::vector<float> out(kFrames * cb::AudioMixer::kChannels);
  for (auto _ : state) {
    mixer.mix(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(mixBuffer)
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Arg(cb::AudioMixer::kMaxVoices)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
