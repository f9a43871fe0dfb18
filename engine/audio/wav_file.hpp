#pragma once

#include <filesystem>
#include <span>

#include "engine/audio/audio_clip.hpp"

namespace cb {

/// Writes float samples (interleaved when `channels` is 2) as a 16-bit PCM WAV file at
/// kAudioSampleRate, clamping to -1..1. Returns false, with an error line, if it cannot.
bool writeWav(const std::filesystem::path& file, std::span<const float> samples, int channels);
inline bool writeWav(const std::filesystem::path& file, const AudioClip& clip) {
  return writeWav(file, clip.samples, 1);
}

}  // namespace cb
