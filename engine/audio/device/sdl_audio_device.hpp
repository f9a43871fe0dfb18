#pragma once

#include <cstdint>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_mixer.hpp"

namespace cb {

/// The sound card, through SDL2: 44100 Hz stereo float, pulling the mix from an AudioMixer
/// on SDL's audio thread. Where no device can be opened the mixer plays on silently with the
/// frame clock, so the game behaves the same.
class SdlAudioDevice final : public AudioDevice {
 public:
  static constexpr int kBufferFrames = 512;  // about 12 ms

  explicit SdlAudioDevice(AudioMixer& mixer) : mixer_(mixer) {}
  ~SdlAudioDevice() override { close(); }
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  /// Opens the default output and starts pulling. False, with one info line, when there is
  /// no device.
  bool open();
  void close() override;
  bool isOpen() const { return device_ != 0; }

 private:
  static void pull(void* self, std::uint8_t* stream, int bytes);

  AudioMixer& mixer_;
  std::uint32_t device_ = 0;
  bool startedSdlAudio_ = false;
};

}  // namespace cb
