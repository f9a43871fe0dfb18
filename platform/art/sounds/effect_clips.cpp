#include <cmath>

#include "engine/audio/instruments.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/audio/synth.hpp"

namespace cb {
namespace {

using synth::Canvas;
using synth::Filter;
using synth::kRate;
using synth::Noise;
using synth::Osc;

AudioClip click() {
  Canvas canvas(0.03, false);
  Noise noise(3);
  Filter bp;
  bp.tune(3500, 1.5f);
  Osc tone;
  for (std::size_t i = 0; i < canvas.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float body = tone.sine(1700) * std::exp(-t / 0.005f);
    const float tick = bp.process(noise.next()).band * std::exp(-t / 0.0015f);
    canvas.add(i, (body + 0.6f * tick) * std::fmin(t / 0.0004f, 1.0f));
  }
  return canvas.finish(0.45f);
}

AudioClip engine() {
  // One second of a 50 Hz firing note: every partial is a whole number of cycles in the loop.
  constexpr float kFiring = 50;
  constexpr int kPartials = 12;
  Canvas canvas(1.0, true);
  const std::size_t n = canvas.size();

  // Rumble: noise low-passed round the loop twice, so the filter has no start-up step at the
  // loop point.
  Noise noise(5);
  synth::Sound rumble(n);
  for (float& s : rumble) s = noise.next();
  Filter lp;
  lp.tune(220, 0.7f);
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < n; ++i) {
      const float y = lp.process(rumble[i]).low;
      if (pass == 1) rumble[i] = y;
    }

  Noise phases(17);
  float phase[kPartials], amplitude[kPartials];
  for (int k = 0; k < kPartials; ++k) {
    phase[k] = phases.next() * 0.5f;  // in cycles
    amplitude[k] = std::pow(static_cast<float>(k + 1), -1.3f);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    float tone = 0;
    for (int k = 1; k <= kPartials; ++k)
      tone +=
          amplitude[k - 1] * synth::sineCycles(kFiring * static_cast<float>(k) * t + phase[k - 1]);
    // The uneven beat of the cylinders: half the firing rate.
    const float lope = 1 + 0.25f * synth::sineCycles(kFiring * 0.5f * t);
    canvas.add(i, tone * lope + 1.5f * rumble[i] * lope);
  }
  return canvas.finish(0.55f);
}

AudioClip nitro() {
  constexpr float kSeconds = 1.5f;
  Canvas canvas(kSeconds, false);
  Noise noise(9);
  Filter sweep, low;
  low.tune(140, 0.7f);
  for (std::size_t i = 0; i < canvas.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Rushes up in half a second, then settles into a steady roar.
    const float cutoff = t < 0.5f ? 300 * std::pow(12.0f, t / 0.5f) : 3600 - 2000 * (t - 0.5f);
    sweep.sweep(i, cutoff, 2.5f);
    const float x = noise.next();
    const float level = std::fmin(t / 0.08f, 1.0f) * std::fmin((kSeconds - t) / 0.6f, 1.0f);
    canvas.add(i, (sweep.process(x).band + 2.0f * low.process(x).low) * level);
  }
  return canvas.finish(0.6f);
}

AudioClip horn() {
  constexpr float kHeld = 0.8f;
  const synth::Envelope env{0.02f, 0.05f, 0.9f, 0.08f};
  Canvas canvas(env.length(kHeld), false);
  Osc low, high;
  Filter body, honk;
  body.tune(1800, 0.8f);
  honk.tune(600, 2.0f);
  for (std::size_t i = 0; i < canvas.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Two reeds a major third apart that sag into pitch as the air starts.
    const float bend = 1 - 0.03f * std::exp(-t / 0.03f);
    const float x = low.pulse(262 * bend, 0.4f) + high.pulse(330 * bend, 0.4f);
    const float y = body.process(x).low + 0.5f * honk.process(x).band;
    canvas.add(i, y * env.at(t, kHeld));
  }
  return canvas.finish(0.7f);
}

const Listed<ClipMaker> kClick(clipMakers(), "click", click);
const Listed<ClipMaker> kEngine(clipMakers(), "engine", engine);
const Listed<ClipMaker> kNitro(clipMakers(), "nitro", nitro);
const Listed<ClipMaker> kHorn(clipMakers(), "horn", horn);

}  // namespace
}  // namespace cb
