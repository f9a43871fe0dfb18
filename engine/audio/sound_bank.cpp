#include "engine/audio/sound_bank.hpp"

#include <future>

#include "engine/audio/clips.hpp"

namespace cb {

SoundBank::SoundBank() {
  using Maker = AudioClip (*)();
  static constexpr Maker kMakers[] = {
      clips::click,     clips::engine,        clips::nitro,
      clips::horn,      clips::levelComplete, clips::levelFailed,
      clips::musicMenu, clips::musicDrive,    clips::musicDance,
  };
  // Each clip on a thread of its own when threads are to be had: the music loops take most of
  // the time, and start-up waits for the slowest one only.
  std::vector<std::future<AudioClip>> made;
  for (Maker make : kMakers)
    made.push_back(std::async(std::launch::async | std::launch::deferred, make));
  for (auto& clip : made) clips_.push_back(clip.get());
}

const SoundBank& SoundBank::shared() {
  static const SoundBank bank;
  return bank;
}

const AudioClip* SoundBank::find(std::string_view name) const {
  for (const AudioClip& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

}  // namespace cb
