#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/audio/sound_bank.hpp"
#include "engine/core/log.hpp"

namespace {

struct ClipCase {
  const char* name;
  double minSeconds;
  double maxSeconds;
  bool loops;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.name; }

const ClipCase kClips[] = {
    {"click", 0.01, 0.1, false},       {"engine", 0.5, 2.0, true},
    {"music_menu", 6.0, 20.0, true},   {"music_drive", 6.0, 20.0, true},
    {"music_dance", 6.0, 20.0, true},  {"level_complete", 1.0, 3.0, false},
    {"level_failed", 1.0, 3.5, false}, {"nitro", 0.8, 3.0, false},
    {"horn", 0.4, 1.5, false},
};

float rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

class EachClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(EachClip, HasItsLengthIsHeardAndNeverClips) {
  const ClipCase& c = GetParam();
  const cb::AudioClip* clip = cb::SoundBank::shared().find(c.name);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->loops, c.loops);
  EXPECT_GE(clip->seconds(), c.minSeconds);
  EXPECT_LE(clip->seconds(), c.maxSeconds);
  EXPECT_GT(rms(clip->samples), 0.02f);
  float peak = 0;
  for (float v : clip->samples) {
    ASSERT_TRUE(std::isfinite(v));
    peak = std::max(peak, std::fabs(v));
  }
  // Normalised with headroom: loud enough to matter, quiet enough to sum with others.
  EXPECT_GT(peak, 0.3f);
  EXPECT_LE(peak, 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Bank, EachClip, ::testing::ValuesIn(kClips),
                         [](const auto& info) { return std::string(info.param.name); });

const std::vector<float>& samples(const char* name) {
  return cb::SoundBank::shared().find(name)->samples;
}
std::string nameOf(const ::testing::TestParamInfo<const char*>& info) { return info.param; }

class EachLoop : public ::testing::TestWithParam<const char*> {};

TEST_P(EachLoop, JoinsWithoutAStep) {
  const std::vector<float>& s = samples(GetParam());
  // The step from the last sample back to the first is no bigger than the big steps inside.
  std::vector<float> steps;
  for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
  const auto percentile = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
  std::nth_element(steps.begin(), percentile, steps.end());
  EXPECT_LE(std::fabs(s.front() - s.back()), *percentile);
}

INSTANTIATE_TEST_SUITE_P(Bank, EachLoop,
                         ::testing::Values("engine", "music_menu", "music_drive", "music_dance"),
                         nameOf);

class EachOneShot : public ::testing::TestWithParam<const char*> {};

TEST_P(EachOneShot, EndsInSilence) { EXPECT_LT(std::fabs(samples(GetParam()).back()), 0.01f); }

INSTANTIATE_TEST_SUITE_P(Bank, EachOneShot,
                         ::testing::Values("click", "level_complete", "level_failed", "nitro",
                                           "horn"),
                         nameOf);

TEST(SoundBank, HoldsExactlyTheGameSoundsAndFindsNothingElse) {
  cb::Log::clearRecent();
  const cb::SoundBank bank;  // a fresh one, to see what making it logs
  // Asked for at once, while the bank is still at work, the longest clip comes whole.
  EXPECT_EQ(bank.find("music_drive")->samples, (*cb::clipMakers().find("music_drive"))().samples);
  EXPECT_EQ(bank.clips().size(), std::size(kClips));
  EXPECT_EQ(bank.find("Click"), nullptr);
  EXPECT_EQ(bank.find(""), nullptr);
  EXPECT_FALSE(cb::Log::contains(cb::LogLevel::Error, "Sound"));
  // The same every time it is made.
  EXPECT_EQ(bank.find("music_menu")->samples, cb::SoundBank::shared().find("music_menu")->samples);
}

}  // namespace
