/*
 * Holds the parts of the synthesiser that need not be inline: pitch and time conversion, noise,
 * filter tuning and the canvas that sounds are summed into.
 */
#include "engine/audio/synth.hpp"

#include <algorithm>
#include <cmath>

namespace cb::synth {
float midiToHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

std::size_t samplesFor(double seconds) {
  return seconds > 0 ? static_cast<std::size_t>(std::lround(seconds * kRate)) : 0;
}

float Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) * (2.0f / 4294967295.0f) - 1.0f;
}

Decay::Decay(float tau) : factor_(std::exp(-1.0f / (tau * kRate))) {}

void Filter::tune(float cutoffHz, float resonance) {
  // Keeps the cutoff at or below 19845 Hz, short of half the sample rate, where the tangent blows
  // up.
  const float fc = std::clamp(cutoffHz, 10.0f, 0.45f * kRate);
  g_ = std::tan(static_cast<float>(kTwoPi / 2) * fc / kRate);
  k_ = 1.0f / std::max(resonance, 0.1f);
  a1_ = 1 / (1 + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

Canvas::Canvas(double seconds, bool wraps) : samples_(samplesFor(seconds)), wraps_(wraps) {}

void Canvas::mix(double atSeconds, const Sound& sound, float gain) {
  const std::size_t n = samples_.size();
  if (n == 0) return;
  std::size_t at = samplesFor(atSeconds);
  if (wraps_) at %= n;
  for (float s : sound) {
    // With 100 samples, a 20-sample sound placed at 90 puts its last 10 at the start if the canvas
    // wraps, and loses them if not.
    if (at >= n) {
      if (!wraps_) return;
      at = 0;
    }
    samples_[at++] += s * gain;
  }
}

void Canvas::normalise(float peak) {
  float loudest = 0;
  for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
  // A silent canvas stays silent instead of being divided by zero.
  if (loudest <= 0) return;
  const float scale = peak / loudest;
  for (float& s : samples_) s *= scale;
}

AudioClip Canvas::finish(float peak) {
  normalise(peak);
  return AudioClip{{}, std::move(samples_), wraps_};
}

}  // namespace cb::synth
