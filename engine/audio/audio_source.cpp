/*
 * Ties a scene component to one mixer voice. play looks the clip up in the bank and keeps the
 * handle it gets, lateUpdate passes changed fields on to that voice, and stop lets go of it. awake
 * has to come before play, as it fetches the mixer.
 */
#include "engine/audio/audio_source.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"

namespace cb {

CB_REGISTER(AudioSource) {
  CB_FIELD(c, clip);
  CB_FIELD(c, volume);
  CB_FIELD(c, pitch);
  CB_FIELD(c, loop);
  CB_FIELD(c, playOnAwake);
  CB_FIELD(c, mute);
  c.op("Play", &AudioSource::play);
  c.op("Stop", &AudioSource::stop);
}

void AudioSource::awake() { mixer_ = &world().service<AudioMixer>(); }

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

VoiceSettings AudioSource::settings() const {
  return VoiceSettings{mute ? 0.0f : volume, pitch, loop};
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) {
    logWarning("AudioSource on '", object().path(), "' is disabled or hidden and cannot play");
    return;
  }
  // Comes before the clip is looked up, so an empty or unknown name still ends the earlier sound.
  stop();
  if (clip.empty()) return;
  const AudioClip* found = mixer_->bank().find(clip);
  if (!found) {
    logError("AudioSource on '", object().path(), "': no sound named '", clip, "'");
    return;
  }
  sent_ = settings();
  // The handle is empty when every voice is busy; the other methods then act as if nothing plays.
  voice_ = mixer_->start(*found, sent_);
}

void AudioSource::stop() {
  if (!voice_) return;
  mixer_->stop(voice_);
  voice_ = {};
}

bool AudioSource::isPlaying() const {
  return voice_ && mixer_->state(voice_) == VoiceState::Playing;
}

float AudioSource::time() const {
  return voice_ ? static_cast<float>(mixer_->seconds(voice_)) : 0.0f;
}

void AudioSource::lateUpdate() {
  if (!voice_) return;
  const VoiceSettings now = settings();
  // sent_ holds what the voice was last given, so the mixer's lock is taken only for a change.
  if (now == sent_) return;
  sent_ = now;
  mixer_->update(voice_, now);
}

}  // namespace cb
