#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/catalogue.hpp"

namespace cb {

/// Makes a clip's samples from nothing; the bank names the clip.
using ClipMaker = AudioClip (*)();

/// The sounds AudioSource names, listed by the art above the engine.
Catalogue<ClipMaker>& clipMakers();

/// Every listed sound, synthesised once. Clips never change once made, so the device thread
/// reads them without a lock.
class SoundBank {
 public:
  SoundBank();
  /// The process's bank, made on first use.
  static const SoundBank& shared();

  /// The clip of that name, or null.
  const AudioClip* find(std::string_view name) const;
  /// In name order.
  const std::vector<AudioClip>& clips() const { return clips_; }

 private:
  std::vector<AudioClip> clips_;
};

}  // namespace cb
