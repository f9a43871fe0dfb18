/*
 * Starts one task per catalogue entry and hands a clip out only after waiting on its future.
 * Names, clips and futures share one index.
 */
#include "engine/audio/sound_bank.hpp"

#include <future>
#include <string>

namespace cb {

Catalogue<ClipMaker>& clipMakers() {
  static Catalogue<ClipMaker> catalogue("sound");
  return catalogue;
}

SoundBank::SoundBank() {
  const auto& makers = clipMakers().entries();
  names_.reserve(makers.size());
  for (const auto& entry : makers) names_.push_back(entry.first);
  // All slots exist before the first task starts, because the tasks write into them while this
  // loop is still running.
  clips_.resize(makers.size());
  for (std::size_t i = 0; i < makers.size(); ++i)
    made_.push_back(
        std::async(std::launch::async | std::launch::deferred, [this, i, make = makers[i].second] {
          clips_[i] = make();
          clips_[i].name = names_[i];
        }).share());
}

const SoundBank& SoundBank::shared() {
  static const SoundBank bank;
  return bank;
}

const AudioClip* SoundBank::find(std::string_view name) const {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) {
      // If the library deferred the task, this wait runs the maker on the calling thread.
      made_[i].wait();
      return &clips_[i];
    }
  return nullptr;
}

const std::vector<AudioClip>& SoundBank::clips() const {
  for (const auto& m : made_) m.wait();
  return clips_;
}

}  // namespace cb
