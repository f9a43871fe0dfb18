#pragma once

// Sounds of the test's own, listed for the sound bank the way the art lists the game's.

#include <cmath>

#include "engine/audio/sound_bank.hpp"
#include "engine/audio/synth.hpp"

namespace cbtest::sounds {

// A one-shot tone that dies away, `seconds` long.
inline cb::AudioClip fading(double seconds, float hz) {
  cb::synth::Canvas canvas(seconds, false);
  cb::synth::Osc osc;
  const double n = static_cast<double>(canvas.size());
  for (std::size_t i = 0; i < canvas.size(); ++i)
    canvas.add(i, osc.sine(hz) * static_cast<float>(1 - static_cast<double>(i) / n));
  return canvas.finish(0.5f);
}

// One second of a steady tone, whole cycles so it loops without a step.
inline cb::AudioClip loop() {
  cb::synth::Canvas canvas(1.0, true);
  cb::synth::Osc osc;
  for (std::size_t i = 0; i < canvas.size(); ++i) canvas.add(i, osc.sine(220));
  return canvas.finish(0.5f);
}

inline cb::AudioClip blip() { return fading(0.03, 1800); }
inline cb::AudioClip chime() { return fading(0.5, 660); }
inline cb::AudioClip jingle() { return fading(2.0, 440); }

inline const cb::Listed<cb::ClipMaker> kLoop(cb::clipMakers(), "loop", loop);
inline const cb::Listed<cb::ClipMaker> kBlip(cb::clipMakers(), "blip", blip);
inline const cb::Listed<cb::ClipMaker> kChime(cb::clipMakers(), "chime", chime);
inline const cb::Listed<cb::ClipMaker> kJingle(cb::clipMakers(), "jingle", jingle);

}  // namespace cbtest::sounds
