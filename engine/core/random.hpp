#pragma once

#include <cstdint>
#include <random>

namespace cb {

/// The game's one source of chance. A run seeds it once; a replay seeds it as its recording
/// did, so that every throw of the dice comes out the same.
class Random {
 public:
  explicit Random(std::uint32_t seed = std::random_device{}()) : engine_(seed) {}

  void seed(std::uint32_t seed) { engine_.seed(seed); }
  /// A whole number from `low` to `high`, both included.
  int range(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  /// A number from 0 up to, not including, 1.
  float value() { return std::uniform_real_distribution<float>(0, 1)(engine_); }

 private:
  std::mt19937 engine_;
};

}  // namespace cb
