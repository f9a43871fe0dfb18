/*
 * Times single calls on a progress store: a read, a per-frame float write, an int write whose
 * value keeps rising and one that repeats the stored value. Each benchmark fills a store of its
 * own before its timed loop, so all of them look keys up among the same set.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/progress_store.hpp"

namespace {

// About the keys the game keeps, with no folder: the figures are the in-memory cost.
void fill(cb::ProgressStore& store) {
  // Odd numbers get 1 and even ones 0: Bus1Status = 1, Bus2Status = 0.
  for (int n = 1; n <= 10; ++n) store.setInt("Bus" + std::to_string(n) + "Status", n % 2);
  for (const char* key : {"UserCash", "CurrentLevel", "totalLevels", "SelectedBus", "SelectedMode",
                          "level_number", "level_plus", "Controls"})
    store.setInt(key, 1);
  store.setFrameFloat("BusSpeed", 0.0f);
  store.setFrameFloat("JoyStickValX", 0.0f);
  store.setFrameFloat("JoyStickValY", 0.0f);
}

void storeGetInt(benchmark::State& state) {
  cb::ProgressStore store;
  fill(store);
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt("UserCash"));
}
BENCHMARK(storeGetInt);

void storeSetFloatBusSpeed(benchmark::State& state) {
  cb::ProgressStore store;
  fill(store);
  float speed = 0.0f;
  for (auto _ : state) {
    speed += 0.25f;
    store.setFrameFloat("BusSpeed", speed);
  }
}
BENCHMARK(storeSetFloatBusSpeed);

void storeSetIntChanged(benchmark::State& state) {
  cb::ProgressStore store;
  fill(store);
  int cash = 0;
  for (auto _ : state) store.setInt("UserCash", ++cash);
}
BENCHMARK(storeSetIntChanged);

void storeSetIntUnchanged(benchmark::State& state) {
  cb::ProgressStore store;
  fill(store);
  // Made before the loop because fill left a 1 here: otherwise the first timed write would be a
  // change.
  store.setInt("Controls", 2);
  for (auto _ : state) store.setInt("Controls", 2);
}
BENCHMARK(storeSetIntUnchanged);

}  // namespace
