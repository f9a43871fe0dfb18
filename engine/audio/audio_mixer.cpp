/*
 * Plays a fixed set of voices into one stereo buffer. start claims a free voice and hands out its
 * slot and generation; later calls look it up through find, which turns stale handles away. A
 * device pulls mix, where render adds each voice and limit holds the sum down; with no device,
 * lateFrame moves the positions on instead. mutex_ guards the voices, the master volume and the
 * device pointer, so find, advance, render and limit must run with it held.
 */
#include "engine/audio/audio_mixer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace cb {
namespace {

// Above zero, so that a position only ever moves forward and a one-shot reaches its end.
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 4.0f;
// How fast the limiter lets go once a loud moment has passed.
const float kLimiterRelease = 1 - std::exp(-1.0f / (0.15f * kAudioSampleRate));

// std::clamp would let a NaN through, and it would spread into the mix and the position; a volume
// that is not finite becomes silence and such a pitch becomes normal speed.
VoiceSettings clamped(VoiceSettings s) {
  s.volume = std::isfinite(s.volume) ? std::clamp(s.volume, 0.0f, 1.0f) : 0.0f;
  s.pitch = std::isfinite(s.pitch) ? std::clamp(s.pitch, kMinPitch, kMaxPitch) : 1.0f;
  return s;
}

}  // namespace

AudioMixer::AudioMixer(World& world) : bank_(SoundBank::shared()), master_(world.masterVolume()) {}

AudioMixer::~AudioMixer() {
  AudioDevice* device = nullptr;
  {
    std::lock_guard lock(mutex_);
    device = device_;
  }
  // Called without the lock: close waits for a running mix, which needs mutex_ to finish, and the
  // device may call detach, which takes it too.
  if (device) device->close();
}

void AudioMixer::lateFrame(World& world) {
  std::lock_guard lock(mutex_);
  master_ = world.masterVolume();
  // With a device attached, mix moves the voices on; doing it here as well would count the time
  // twice.
  if (device_) return;
  const double samples = static_cast<double>(world.time().unscaledDeltaTime()) * kAudioSampleRate;
  for (Voice& v : voices_) {
    // No mix will come to fade this voice out, so its slot is given back here.
    if (v.slot == Slot::Stopping) v.slot = Slot::Free;
    // A frame of 1/60 second is 735 samples at pitch 1 and 1470 at pitch 2.
    if (v.slot == Slot::Playing) advance(v, samples * v.settings.pitch);
  }
}

AudioMixer::Voice* AudioMixer::find(VoiceId id) {
  if (id.slot < 0 || id.slot >= kMaxVoices) return nullptr;
  Voice& v = voices_[static_cast<std::size_t>(id.slot)];
  // A handle to a reused slot carries an older generation and finds nothing. A stopping voice is
  // not found either, so state reports Gone straight after stop.
  return v.slot == Slot::Playing && v.generation == id.generation ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::find(VoiceId id) const {
  return const_cast<AudioMixer*>(this)->find(id);
}

VoiceId AudioMixer::start(const AudioClip& clip, const VoiceSettings& settings) {
  if (clip.samples.empty()) {
    // The mix reads a sample before it checks the end: an empty clip cannot go in.
    logError("Sound: '", clip.name, "' has no samples and is not played");
    return {};
  }
  std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (v.slot != Slot::Free) continue;
    // Only the pointer is kept: the clip has to outlive the voice.
    v.clip = &clip;
    v.position = 0;
    v.settings = clamped(settings);
    // Begins at its target gain, so the start of the sound is not faded in.
    v.gain = v.settings.volume * master_;
    v.slot = Slot::Playing;
    ++v.generation;
    return VoiceId{static_cast<int>(i), v.generation};
  }
  logWarning("Sound: all ", kMaxVoices, " voices are busy; '", clip.name, "' is not played");
  return {};
}

void AudioMixer::stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  // Kept until the next mix has faded it out, so it ends without a click.
  if (Voice* v = find(id)) v->slot = Slot::Stopping;
}

void AudioMixer::update(VoiceId id, const VoiceSettings& settings) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(id)) v->settings = clamped(settings);
}

VoiceState AudioMixer::state(VoiceId id) const {
  std::lock_guard lock(mutex_);
  return find(id) ? VoiceState::Playing : VoiceState::Gone;
}

double AudioMixer::seconds(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = find(id);
  return v ? v->position / kAudioSampleRate : 0.0;
}

bool AudioMixer::isPlaying(std::string_view clip) const {
  std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(), [clip](const Voice& v) {
    return v.slot == Slot::Playing && v.clip->name == clip;
  });
}

std::vector<VoiceInfo> AudioMixer::voices() const {
  std::lock_guard lock(mutex_);
  std::vector<VoiceInfo> out;
  for (const Voice& v : voices_)
    if (v.slot == Slot::Playing)
      out.push_back({v.clip->name, v.settings, v.position / kAudioSampleRate});
  return out;
}

void AudioMixer::advance(Voice& v, double samples) {
  const auto length = static_cast<double>(v.clip->samples.size());
  v.position += samples;
  if (v.position < length) return;
  // fmod keeps the overshoot, so a loop stays in time: with 1000 samples, 998 moved on by 5
  // becomes 3.
  if (v.settings.loop && length > 0)
    v.position = std::fmod(v.position, length);
  else
    v.slot = Slot::Free;
}

void AudioMixer::render(Voice& v, float* out, std::size_t frames) {
  const float target = v.slot == Slot::Stopping ? 0.0f : v.settings.volume * master_;
  if (v.gain == 0 && target == 0) {
    // Silent, but a muted sound still runs on.
    if (v.slot == Slot::Stopping)
      v.slot = Slot::Free;
    else
      advance(v, static_cast<double>(frames) * v.settings.pitch);
    return;
  }
  const std::vector<float>& s = v.clip->samples;
  const std::size_t n = s.size();
  const double step = v.settings.pitch;
  // Volume changes glide over the whole buffer instead of stepping.
  const float startGain = v.gain;
  // Going from 1 to 0 over 4 frames gives factors of 0.75, 0.5, 0.25 and 0: the i + 1 below makes
  // the last frame land on the target. Needs frames above zero, which mix sees to.
  const float slope = (target - startGain) / static_cast<float>(frames);
  const bool stopping = v.slot == Slot::Stopping;
  for (std::size_t i = 0; i < frames; ++i) {
    // In range because advance either leaves the position below the clip's length or frees the
    // voice.
    const auto at = static_cast<std::size_t>(v.position);
    const auto frac = static_cast<float>(v.position - static_cast<double>(at));
    const float a = s[at];
    // Blends between neighbours: position 10.25 takes three quarters of sample 10 and one quarter
    // of 11. The last sample blends into the first when looping, otherwise into silence.
    const float b = at + 1 < n ? s[at + 1] : (v.settings.loop ? s[0] : 0.0f);
    const float value = (a + (b - a) * frac) * (startGain + slope * static_cast<float>(i + 1));
    out[2 * i] += value;
    out[2 * i + 1] += value;
    advance(v, step);
    // The position is now past the end, so another pass would read outside the clip.
    if (v.slot == Slot::Free) return;
  }
  v.gain = target;
  if (stopping) v.slot = Slot::Free;
}

void AudioMixer::limit(float* out, std::size_t frames) {
  for (std::size_t i = 0; i < frames; ++i) {
    float& l = out[2 * i];
    float& r = out[2 * i + 1];
    const float peak = std::max(std::fabs(l), std::fabs(r));
    // Turns down at once on a peak, and back up slowly, so the sum never clips.
    const float wanted = peak > kCeiling ? kCeiling / peak : 1.0f;
    // A peak of 1.9 wants 0.5, and the gain drops there in the same frame. Afterwards each frame
    // closes a fixed fraction of the gap to 1, about 63 percent of it in 0.15 seconds. Both
    // channels share the gain, which keeps their balance, and it carries over to the next buffer.
    limiterGain_ = std::min(wanted, limiterGain_ + (1 - limiterGain_) * kLimiterRelease);
    // The clamp only catches rounding in the division above.
    l = std::clamp(l * limiterGain_, -kCeiling, kCeiling);
    r = std::clamp(r * limiterGain_, -kCeiling, kCeiling);
  }
}

void AudioMixer::mix(float* out, std::size_t frames) {
  std::fill(out, out + frames * kChannels, 0.0f);
  if (frames == 0) return;
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.slot != Slot::Free) render(v, out, frames);
  limit(out, frames);
}

void AudioMixer::attach(AudioDevice& device) {
  std::lock_guard lock(mutex_);
  device_ = &device;
}

void AudioMixer::detach(AudioDevice& device) {
  std::lock_guard lock(mutex_);
  // A device that has since been replaced cannot detach its successor.
  if (device_ == &device) device_ = nullptr;
}

bool AudioMixer::hasDevice() const {
  std::lock_guard lock(mutex_);
  return device_ != nullptr;
}

}  // namespace cb
