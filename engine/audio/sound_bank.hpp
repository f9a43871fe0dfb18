#pragma once

#include <future>
#include <string>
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
  /// Starts making every listed sound, each on a thread of its own, and returns at once:
  /// start-up goes on while the music is being made.
  SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;
  /// The process's bank, made on first use.
  static const SoundBank& shared();

  /// The clip of that name, or null. Waits for that clip alone while it is being made.
  const AudioClip* find(std::string_view name) const;
  /// In name order, once every one is made.
  const std::vector<AudioClip>& clips() const;

 private:
  std::vector<std::string> names_;
  std::vector<AudioClip> clips_;  // never resized: each maker fills its own
  // After clips_, so destroyed before them: each waits for its maker to finish.
  std::vector<std::shared_future<void>> made_;
};

}  // namespace cb
