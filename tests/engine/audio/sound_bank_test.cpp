/*
 * Checks that a bank makes one clip for each maker in clipMakers(), in the order of its names, and
 * finds it by exact name. The makers come from the static entries of test_sounds.hpp.
 */
#include "engine/audio/sound_bank.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "test_sounds.hpp"

namespace {

TEST(SoundBank, MakesEveryListedSoundUnderItsListedName) {
  const cb::SoundBank bank;
  const auto names = cb::clipMakers().names();
  ASSERT_EQ(bank.clips().size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(bank.clips()[i].name, names[i]);
    // Compares addresses: find() points at the bank's own clip, not at a copy.
    EXPECT_EQ(bank.find(names[i]), &bank.clips()[i]);
  }
  const cb::AudioClip* loop = bank.find("loop");
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(loop->loops) << "a wrapping canvas makes a loop";
  EXPECT_NEAR(loop->seconds(), 1.0, 1e-3);
  EXPECT_FALSE(bank.find("chime")->loops);
  EXPECT_EQ(bank.find("Loop"), nullptr);
  EXPECT_EQ(bank.find(""), nullptr);
}

TEST(SoundBank, ASecondSoundOfOneNameIsRefusedAndTheFirstStays) {
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  cb::clipMakers().add("blip", cbtest::sounds::jingle);
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "two sounds are named 'blip'"));
  // The list holds function pointers, so identity shows which maker stayed.
  EXPECT_EQ(*cb::clipMakers().find("blip"), &cbtest::sounds::blip);
}

}  // namespace
