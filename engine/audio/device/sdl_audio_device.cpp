/*
 * Lets SDL's audio thread pull the mix. open starts SDL audio if nobody has, opens the output and
 * attaches to the mixer; from then on SDL calls pull for each buffer. If open fails, the mixer
 * stays unattached and keeps time by the frame clock.
 */
#include "engine/audio/device/sdl_audio_device.hpp"

#include <SDL.h>

#include "engine/core/log.hpp"

namespace cb {

namespace {

void reportNoDevice() {
  logInfo("Sound: no audio device (", SDL_GetError(), "); playing silently");
}

}  // namespace

bool SdlAudioDevice::open() {
  if (device_) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      reportNoDevice();
      return false;
    }
    // Remembered so that close shuts SDL audio down only if it was started here.
    startedSdlAudio_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = kAudioSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = AudioMixer::kChannels;
  want.samples = kBufferFrames;
  want.callback = &SdlAudioDevice::pull;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts if the card wants another format, so the mix keeps one.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    reportNoDevice();
    if (startedSdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedSdlAudio_ = false;
    return false;
  }
  // SDL opens a device paused, so the mixer knows about it before the first pull.
  mixer_.attach(*this);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::close() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);  // waits for a running callback
  // A second close returns at once after this.
  device_ = 0;
  mixer_.detach(*this);
  if (startedSdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  startedSdlAudio_ = false;
}

void SdlAudioDevice::pull(void* self, std::uint8_t* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  // A stereo frame takes 8 bytes, so 4096 bytes are 512 frames.
  const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * AudioMixer::kChannels);
  device->mixer_.mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace cb
