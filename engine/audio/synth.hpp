#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.hpp"

// Building blocks of the synthesised sounds: oscillators, filters, envelopes and the buffer
// that notes are laid into. Only used while the sound bank is made.
namespace cb::synth {

inline constexpr float kRate = 44100.0f;
inline constexpr double kTwoPi = 6.283185307179586;

using Sound = std::vector<float>;

float midiToHz(float midi);

namespace detail {
inline constexpr int kSineTableSize = 4096;
// One cycle of sine, summed from its series at compile time.
constexpr std::array<float, kSineTableSize + 1> makeSineTable() {
  std::array<float, kSineTableSize + 1> table{};
  for (int i = 0; i <= kSineTableSize; ++i) {
    const double x = kTwoPi * i / kSineTableSize - kTwoPi / 2;  // -pi..pi
    double term = x, sum = x;
    for (int k = 1; k < 20; ++k) {
      term *= -x * x / ((2 * k) * (2 * k + 1));
      sum += term;
    }
    table[static_cast<std::size_t>(i)] = static_cast<float>(-sum);  // sin(x + pi) = -sin(x)
  }
  return table;
}
inline constexpr std::array<float, kSineTableSize + 1> kSineTable = makeSineTable();
}  // namespace detail

/// sin(2π·cycles), from a table: the synthesiser calls it millions of times.
inline float sineCycles(float cycles) {
  // Whole cycles off without floor(), which is a library call on plain x86-64.
  auto whole = static_cast<int>(cycles);
  if (cycles < static_cast<float>(whole)) --whole;
  const float x = (cycles - static_cast<float>(whole)) * detail::kSineTableSize;
  const int i = std::min(static_cast<int>(x), detail::kSineTableSize - 1);
  const float frac = x - static_cast<float>(i);
  const auto at = static_cast<std::size_t>(i);
  return detail::kSineTable[at] + (detail::kSineTable[at + 1] - detail::kSineTable[at]) * frac;
}

std::size_t samplesFor(double seconds);

/// White noise in -1..1, the same sequence on every start so the clips never change.
class Noise {
 public:
  explicit Noise(std::uint32_t seed = 0x9e3779b9u) : state_(seed ? seed : 1) {}
  float next();

 private:
  std::uint32_t state_;
};

namespace detail {
// Rounds the corner of a step that falls inside this sample, so edges do not alias.
inline float blep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}
}  // namespace detail

/// Band-limited oscillator (polyBLEP edges), one phase per note. Inline: it runs per sample.
class Osc {
 public:
  float sine(float hz) {
    const float p = phase_;
    advance(hz);
    return sineCycles(p);
  }
  float saw(float hz) {
    const float p = phase_;
    const float dt = advance(hz);
    return 2 * p - 1 - detail::blep(p, dt);
  }
  float pulse(float hz, float width) {
    const float p = phase_;
    const float dt = advance(hz);
    float fall = p + 1 - width;
    if (fall >= 1) fall -= 1;
    // Less its mean, so narrow pulses add no offset.
    return (p < width ? 1.0f : -1.0f) + detail::blep(p, dt) - detail::blep(fall, dt) -
           (2 * width - 1);
  }
  float triangle(float hz) {
    const float p = phase_;
    advance(hz);
    return 1 - 4 * (p < 0.5f ? 0.5f - p : p - 0.5f);
  }

 private:
  // Steps the phase; returns the phase increment of this sample.
  float advance(float hz) {
    const float dt = hz / kRate;
    phase_ += dt;
    if (phase_ >= 1) phase_ -= 1;
    return dt;
  }
  float phase_ = 0;
};

/// An exponential fall from 1 with time constant `tau`, one sample per call.
class Decay {
 public:
  explicit Decay(float tau);
  float next() {
    const float v = value_;
    value_ *= factor_;
    return v;
  }

 private:
  float factor_;
  float value_ = 1;
};

/// State-variable filter (trapezoidal), stable under fast cutoff sweeps.
class Filter {
 public:
  static constexpr std::size_t kSweepInterval = 16;
  struct Out {
    float low, band, high;
  };
  void tune(float cutoffHz, float resonance);
  /// Retunes only every few samples: sweeps sound the same and cost far less.
  void sweep(std::size_t sample, float cutoffHz, float resonance) {
    if (sample % kSweepInterval == 0) tune(cutoffHz, resonance);
  }
  Out process(float x) {
    const float v3 = x - s2_;
    const float v1 = a1_ * s1_ + a2_ * v3;
    const float v2 = s2_ + a2_ * s1_ + a3_ * v3;
    s1_ = 2 * v1 - s1_;
    s2_ = 2 * v2 - s2_;
    return {v2, v1, x - k_ * v1 - v2};
  }

 private:
  float g_ = 0, k_ = 2, a1_ = 0, a2_ = 0, a3_ = 0;
  float s1_ = 0, s2_ = 0;
};

/// Attack, decay to sustain, release after `held` seconds.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.1f;

  float at(float t, float held) const {
    if (t < 0) return 0;
    if (t < held) return level(t);
    const float x = (t - held) / release;
    return x >= 1 ? 0 : level(held) * (1 - x) * (1 - x);
  }
  float length(float held) const { return held + release; }

 private:
  float level(float t) const {
    if (t < attack) return t / attack;
    if (t < attack + decay) return 1 - (1 - sustain) * (t - attack) / decay;
    return sustain;
  }
};

/// Samples being made. A wrapping canvas carries what runs past its end on at its start, so
/// release tails cross the loop point and the loop is seamless.
class Canvas {
 public:
  Canvas(double seconds, bool wraps);
  std::size_t size() const { return samples_.size(); }
  void mix(double atSeconds, const Sound& sound, float gain);
  void add(std::size_t index, float value) { samples_[index] += value; }
  /// Scales so the loudest sample reaches `peak`, leaving headroom for the mix.
  void normalise(float peak);
  /// Normalised to `peak` and handed over as a clip that loops when the canvas wraps; the
  /// sound bank names it.
  AudioClip finish(float peak);

 private:
  std::vector<float> samples_;
  bool wraps_;
};

}  // namespace cb::synth
