#pragma once

#include <string>

#include "engine/audio/audio_mixer.hpp"
#include "engine/core/behaviour.hpp"

namespace cb {

/// A sound on a scene object. It plays a clip of the sound bank by name, stops when it is
/// disabled or its object is hidden, and with `playOnAwake` starts again each time it is
/// enabled or shown. Field changes reach a playing sound in the same frame.
class AudioSource : public Behaviour {
 public:
  std::string clip;  // a SoundBank name; empty plays nothing
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;  // silent, but the sound runs on

  /// Starts the clip from its beginning (again, if it was playing).
  void play();
  void stop();
  bool isPlaying() const;
  /// Seconds into the clip; 0 when nothing plays.
  float time() const;

  void awake() override;
  void onEnable() override;
  void lateUpdate() override;
  void onDisable() override;

 private:
  VoiceSettings settings() const;

  AudioMixer* mixer_ = nullptr;
  VoiceId voice_;
  VoiceSettings sent_;
};

}  // namespace cb
