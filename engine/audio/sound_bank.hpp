#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace cb {

/// Every sound of the game, synthesised once: "click", "engine" (loop), "music_menu",
/// "music_drive", "music_dance" (loops), "level_complete", "level_failed", "nitro", "horn".
/// Clips never change once made, so the device thread reads them without a lock.
class SoundBank {
 public:
  SoundBank();
  /// The process's bank, made on first use.
  static const SoundBank& shared();

  /// The clip of that name, or null.
  const AudioClip* find(std::string_view name) const;
  const std::vector<AudioClip>& clips() const { return clips_; }

 private:
  std::vector<AudioClip> clips_;
};

}  // namespace cb
