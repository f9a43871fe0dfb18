#include "engine/audio/sound_bank.hpp"

#include <future>
#include <string>

namespace cb {

Catalogue<ClipMaker>& clipMakers() {
  static Catalogue<ClipMaker> catalogue("sound");
  return catalogue;
}

SoundBank::SoundBank() {
  // Each clip on a thread of its own when threads are to be had: the music loops take most of
  // the time, and start-up waits for the slowest one only.
  std::vector<std::future<AudioClip>> made;
  for (const auto& [name, make] : clipMakers().entries())
    made.push_back(std::async(std::launch::async | std::launch::deferred, make));
  for (std::size_t i = 0; i < made.size(); ++i) {
    clips_.push_back(made[i].get());
    clips_.back().name = clipMakers().entries()[i].first;
  }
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
