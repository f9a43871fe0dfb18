// Sound: making the sound bank at start-up, each clip alone, and mixing one device buffer.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/audio_mixer.hpp"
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

void clip(benchmark::State& state, cb::ClipMaker make) {
  for (auto _ : state) {
    cb::AudioClip c = make();
    benchmark::DoNotOptimize(c.samples.data());
  }
}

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

// Each listed sound alone: registered here, once every catalogue entry exists.
int main(int argc, char** argv) {
  for (const auto& [name, make] : cb::clipMakers().entries())
    benchmark::RegisterBenchmark(("clip/" + name).c_str(), clip, make)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
