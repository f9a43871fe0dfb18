/*
 * Writes clips and raw samples to WAV files in a temporary directory, reads the bytes back and
 * checks the 44-byte header and the 16-bit samples at their fixed offsets. Writes that cannot
 * succeed must return false.
 */
#include "engine/audio/wav_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/sound_bank.hpp"
#include "engine/core/log.hpp"
#include "test_sounds.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a little-endian number of up to four bytes, starting from its highest: 44 AC gives 0xAC,
// then 0xAC44, which is 44100. The index is not checked, so callers make sure the bytes exist.
std::uint32_t le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

struct Wav : ::testing::Test {
  // The process id keeps test processes that run side by side out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("citybus_wav_" + std::to_string(::getpid()));
  Wav() { fs::create_directories(dir); }
  ~Wav() override {
    fs::remove_all(dir);
    cb::Log::setQuiet(false);
  }
};

TEST_F(Wav, AClipIsWrittenAsMono16BitPcmThatReadsBackClose) {
  const cb::AudioClip& clip = *cb::SoundBank::shared().find("chime");
  ASSERT_TRUE(cb::writeWav(dir / "chime.wav", clip));
  const auto b = readAll(dir / "chime.wav");
  ASSERT_EQ(b.size(), 44 + clip.samples.size() * 2);
  EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
  // The RIFF size leaves out the tag and the size field itself, eight bytes together.
  EXPECT_EQ(le(b, 4, 4), b.size() - 8);
  EXPECT_EQ(le(b, 20, 2), 1u);  // PCM
  EXPECT_EQ(le(b, 22, 2), 1u);  // mono
  EXPECT_EQ(le(b, 24, 4), 44100u);
  EXPECT_EQ(le(b, 34, 2), 16u);
  EXPECT_EQ(le(b, 40, 4), clip.samples.size() * 2);
  for (std::size_t i = 0; i < clip.samples.size(); i += 997) {
    // The cast brings the sign back: 65535 becomes -1.
    const auto v = static_cast<std::int16_t>(le(b, 44 + 2 * i, 2));
    EXPECT_NEAR(v / 32767.0, clip.samples[i], 1.0 / 32767);
  }
}

TEST_F(Wav, AStereoMixIsWrittenWithTwoChannelsAndOutOfRangeValuesClamped) {
  const std::vector<float> mix = {0.5f, -0.5f, 3.0f, -3.0f};
  ASSERT_TRUE(cb::writeWav(dir / "mix.wav", mix, 2));
  const auto b = readAll(dir / "mix.wav");
  EXPECT_EQ(le(b, 22, 2), 2u);
  EXPECT_EQ(le(b, 32, 2), 4u);  // bytes per frame
  // The third sample sits at 44 + 2 * 2 = 48 and the fourth at 50. Scaling is symmetric, so the
  // lowest value is -32767, not -32768.
  EXPECT_EQ(static_cast<std::int16_t>(le(b, 48, 2)), 32767);
  EXPECT_EQ(static_cast<std::int16_t>(le(b, 50, 2)), -32767);
}

TEST_F(Wav, AnUnwritablePathIsOneErrorAndFalse) {
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  EXPECT_FALSE(cb::writeWav(dir / "missing" / "x.wav", std::vector<float>{0.1f}, 1));
  // The directory exists this time; one sample with three channels is what gets refused.
  EXPECT_FALSE(cb::writeWav(dir / "x.wav", std::vector<float>{0.1f}, 3));
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "cannot write"));
}

}  // namespace
