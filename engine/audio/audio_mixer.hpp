#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/core/subsystem.hpp"

namespace cb {

class AudioDevice;

/// One playing sound, as the mixer hands it out. Stale handles (the sound ended or was
/// stopped) are recognised and ignored.
struct VoiceId {
  int slot = -1;
  std::uint32_t generation = 0;
  explicit operator bool() const { return slot >= 0; }
};

struct VoiceSettings {
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed: 2 is an octave up and half as long
  bool loop = false;
  bool operator==(const VoiceSettings&) const = default;
};

enum class VoiceState { Gone, Playing };

/// What one voice is doing: for tests.
struct VoiceInfo {
  std::string clip;
  VoiceSettings settings;
  double seconds = 0;  // playback position in the clip
};

/// The sounds that play, mixed into stereo at kAudioSampleRate under the world's master
/// volume. The game thread starts and steers voices; a device thread pulls the mix. Both sides
/// take one short lock, and the mix itself allocates nothing.
class AudioMixer final : public Subsystem {
 public:
  static constexpr int kMaxVoices = 32;
  static constexpr int kChannels = 2;
  /// The mix never goes past this: the limiter turns louder sums down.
  static constexpr float kCeiling = 0.95f;

  explicit AudioMixer(World& world);
  ~AudioMixer() override;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  /// After the late callbacks, so every source has handed over this frame's settings.
  int order() const override { return 100; }
  /// Takes the master volume; with no device attached, moves the voices on by the frame's real
  /// time.
  void lateFrame(World& world) override;

  const SoundBank& bank() const { return bank_; }

  // Game thread.
  /// Starts `clip` from its beginning; an empty handle (and a warning) if every voice is busy,
  /// or (and an error) if the clip has no samples.
  VoiceId start(const AudioClip& clip, const VoiceSettings& settings);
  void stop(VoiceId id);
  void update(VoiceId id, const VoiceSettings& settings);
  VoiceState state(VoiceId id) const;
  double seconds(VoiceId id) const;

  /// Whether some voice is playing the clip of that name.
  bool isPlaying(std::string_view clip) const;
  std::vector<VoiceInfo> voices() const;

  /// Device thread: writes `frames` interleaved stereo frames to `out` and moves playback on
  /// by as much.
  void mix(float* out, std::size_t frames);

  /// A device pulling mix() from now on. The mixer closes it if it outlives the device's
  /// detach.
  void attach(AudioDevice& device);
  void detach(AudioDevice& device);
  bool hasDevice() const;

 private:
  enum class Slot : std::uint8_t { Free, Playing, Stopping };
  struct Voice {
    const AudioClip* clip = nullptr;
    double position = 0;  // in clip samples
    VoiceSettings settings;
    float gain = 0;  // applied at the end of the last mix, for smooth changes
    Slot slot = Slot::Free;
    std::uint32_t generation = 0;
  };

  Voice* find(VoiceId id);
  const Voice* find(VoiceId id) const;
  // Moves a voice on by `samples` of its clip; frees a one-shot that reaches its end.
  static void advance(Voice& v, double samples);
  void render(Voice& v, float* out, std::size_t frames);
  void limit(float* out, std::size_t frames);

  const SoundBank& bank_;
  mutable std::mutex mutex_;
  std::array<Voice, kMaxVoices> voices_;
  float master_ = 1;
  float limiterGain_ = 1;
  AudioDevice* device_ = nullptr;
};

}  // namespace cb
