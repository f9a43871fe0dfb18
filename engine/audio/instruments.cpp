/*
 * Renders notes and drum hits into sample buffers, one sample at a time. A voice sets up its
 * oscillators, filters and decays as locals, and render() runs the voice's lambda over them from
 * the first sample to the last. The lambdas change that state as they go, so they must be called
 * once per sample and in order. No state outlives a call and the noise seeds are fixed, so equal
 * arguments give equal sound.
 */
#include "engine/audio/instruments.hpp"

#include <cmath>

namespace cb::synth {
namespace {

constexpr float kTwoPiF = static_cast<float>(kTwoPi);

// Calls voice(i, t) for every sample of `seconds` and collects the results.
template <class F>
Sound render(float seconds, F&& voice) {
  Sound out(samplesFor(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = voice(i, static_cast<float>(i) / kRate);
  return out;
}

// Decays after release so held notes ring and short ones stop cleanly.
float releaseGate(float t, float held, float release) {
  // Full level up to `held`, then a squared fall: halfway through the release the gain is 0.25,
  // and from its end on it is 0.
  if (t <= held) return 1;
  const float x = (t - held) / release;
  return x >= 1 ? 0 : (1 - x) * (1 - x);
}

// A factor to multiply a frequency by, not an offset in Hz. The depth grows from 0 over `delay`
// seconds: with depth 0.003 and delay 0.3, the swing at 0.15 s is 0.0015 either way.
float vibrato(float t, float depth, float rate, float delay) {
  return 1 + depth * std::fmin(t / delay, 1.0f) * sineCycles(rate * t);
}

}  // namespace

Sound bell(float hz, float held) {
  constexpr float kRelease = 0.35f;
  Osc modulator;
  Decay brightness(0.12f), ring(0.7f), tineRing(0.04f);
  float carrier = 0;  // phase in cycles; bent by the modulator
  return render(held + kRelease, [&](std::size_t, float t) {
    // Divided by two pi because sineCycles() takes cycles, not radians: the bend starts at 2.05 /
    // 6.283, about 0.33 cycles, and settles near 0.04.
    const float index = (1.8f * brightness.next() + 0.25f) / kTwoPiF;
    const float body = sineCycles(carrier + index * modulator.sine(2 * hz));
    const float tine = 0.15f * tineRing.next() * sineCycles(4 * carrier);
    carrier += hz / kRate;
    // Dropping a whole cycle is inaudible, since the tine at 4 * carrier then jumps by exactly
    // four cycles. A multiple that is not whole would click here.
    if (carrier >= 1) carrier -= 1;
    const float attack = std::fmin(t / 0.003f, 1.0f);
    return (body + tine) * attack * ring.next() * releaseGate(t, held, kRelease);
  });
}

Sound pluck(float hz, float held) {
  const Envelope env{0.008f, 0.15f, 0.5f, 0.12f};
  Osc osc;
  Filter lp;
  Decay bright(0.12f);
  return render(env.length(held), [&](std::size_t i, float t) {
    const float b = bright.next();
    lp.sweep(i, 1400 + 2600 * b, 0.8f);
    return lp.process(osc.pulse(hz * vibrato(t, 0.003f, 5.5f, 0.3f), 0.35f)).low * env.at(t, held);
  });
}

Sound stab(float hz, float held) {
  const Envelope env{0.004f, 0.12f, 0.35f, 0.08f};
  Osc a, b;
  Filter lp;
  Decay bright(0.06f);
  return render(env.length(held), [&](std::size_t i, float t) {
    const float open = bright.next();
    lp.sweep(i, 1000 + 5000 * open, 1.2f);
    // Each saw needs its own Osc, as every call advances the phase. At 440 Hz they run at 441.76
    // and 438.24, which beat about 3.5 times a second.
    const float x = 0.5f * (a.saw(hz * 1.004f) + b.saw(hz * 0.996f));
    return lp.process(x).low * env.at(t, held);
  });
}

Sound bass(float hz, float held) {
  const Envelope env{0.004f, 0.2f, 0.6f, 0.07f};
  Osc tri, saw, sub;
  Filter lp;
  lp.tune(700, 0.9f);
  return render(env.length(held), [&](std::size_t, float t) {
    const float x = tri.triangle(hz) + 0.3f * saw.saw(hz) + 0.5f * sub.sine(hz * 0.5f);
    return lp.process(x).low * env.at(t, held);
  });
}

Sound pad(float hz, float held) {
  const Envelope env{0.25f, 0.4f, 0.8f, 0.6f};
  Osc a, b;
  Filter lp;
  lp.tune(1100, 0.7f);
  return render(env.length(held), [&](std::size_t, float t) {
    const float x = 0.5f * (a.saw(hz * 0.996f) + b.saw(hz * 1.004f));
    return lp.process(x).low * env.at(t, held);
  });
}

Sound brass(float hz, float held) {
  const Envelope env{0.03f, 0.1f, 0.8f, 0.15f};
  Osc osc;
  Filter lp;
  return render(env.length(held), [&](std::size_t i, float t) {
    // One envelope drives both loudness and cutoff, so louder is also brighter: 2150 Hz at the
    // peak, 1790 Hz at the 0.8 sustain.
    const float e = env.at(t, held);
    // A long note sags, as a tired player's would.
    const float sag = t > 0.45f ? std::exp2(-(t - 0.45f) / 12) : 1.0f;
    lp.sweep(i, 350 + 1800 * e, 1.1f);
    return lp.process(osc.saw(hz * vibrato(t, 0.006f, 6, 0.25f) * sag)).low * e;
  });
}

Sound kick() {
  Noise noise(7);
  Osc osc;
  Decay drop(0.03f), body(0.22f), snap(0.002f);
  return render(0.4f, [&](std::size_t, float t) {
    // The pitch falls from 158 Hz towards 48 Hz. The oscillator accumulates phase, so the sweep
    // has no jumps.
    const float tone = osc.sine(48 + 110 * drop.next());
    const float click = noise.next() * snap.next() * 0.3f;
    return (tone * body.next() + click) * std::fmin(t / 0.001f, 1.0f);
  });
}

Sound snare() {
  Noise noise(11);
  Osc tone;
  Filter hp;
  hp.tune(1500, 0.7f);
  Decay rattle(0.08f), thump(0.04f);
  return render(0.3f, [&](std::size_t, float) {
    return hp.process(noise.next()).high * rattle.next() + 0.5f * tone.sine(185) * thump.next();
  });
}

namespace {
Sound hat(float decay, float seconds) {
  Noise noise(23);
  Filter hp;
  hp.tune(7000, 0.9f);
  Decay fall(decay);
  return render(seconds,
                [&](std::size_t, float) { return hp.process(noise.next()).high * fall.next(); });
}
}  // namespace

Sound closedHat() { return hat(0.025f, 0.12f); }
Sound openHat() { return hat(0.12f, 0.4f); }

Sound clap() {
  Noise noise(31);
  Filter bp;
  bp.tune(1200, 1.0f);
  return render(0.3f, [&](std::size_t, float t) {
    // Three quick bursts and a tail: many hands, not one.
    float level = t < 0.033f ? std::exp(-std::fmod(t, 0.011f) / 0.004f) : 0.0f;
    // The tail starts with the third burst at 22 ms and outlasts it: at 25 ms the burst is at 0.47
    // and the tail at 0.97. Taking the larger, not the sum, keeps the level at 1 or below.
    if (t >= 0.022f) level = std::fmax(level, std::exp(-(t - 0.022f) / 0.09f));
    return bp.process(noise.next()).band * level;
  });
}

}  // namespace cb::synth
