/*
 * Checks how command-line arguments become Options. The first test feeds in bad arguments and
 * compares the whole error text, so a reworded message or a changed range has to be changed here
 * too. The second checks accepted values, and that an overlong frame time is shortened with one
 * log line instead of being refused.
 */
#include "app/options.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace {

using Args = std::vector<std::string>;

// Parses arguments that must fail and returns the error. It uses EXPECT because ASSERT cannot
// leave a function that returns a value; if parsing succeeds, the caller's comparison still runs.
std::string refusal(const Args& args) {
  std::string error;
  EXPECT_FALSE(citybus::parseOptions(args, error));
  return error;
}

TEST(Options, ValuesThatAreNotSoundNumbersAreRefusedNamingTheOption) {
  struct Case {
    Args args;
    std::string error;
  };
  const std::string seconds = "--seconds takes seconds from 0 to 86400, not ";
  const std::string frame = "--frame-time takes seconds from 0.0001 to 60, not ";
  const std::string after = "--after takes seconds from 0 to 3600, not ";
  const std::string size = "--size takes WIDTHxHEIGHT from 64 to 8192, like 1280x720, not ";
  // Some values catch particular slips. NaN fails every comparison, so a plain below-or-above
  // range test would let it pass. 4294968576 is 2^32 + 1280 and would wrap to a fitting 1280 in 32
  // bits. "10s" and "1280x720px" start with good numbers, so the whole text must be read. The
  // escape character must come back spelled out as \x1b, not raw, so that the message cannot
  // control a terminal.
  const Case cases[] = {
      {{"--headless", "--seconds", "nan"}, seconds + "'nan'"},
      {{"--headless", "--seconds", "inf"}, seconds + "'inf'"},
      {{"--headless", "--seconds", "-1"}, seconds + "'-1'"},
      {{"--headless", "--seconds", "1e9"}, seconds + "'1e9'"},
      {{"--headless", "--seconds", "10s"}, seconds + "'10s'"},
      {{"--headless", "--seconds", ""}, seconds + "''"},
      {{"--headless", "--frame-time", "nan"}, frame + "'nan'"},
      {{"--headless", "--frame-time", "inf"}, frame + "'inf'"},
      {{"--headless", "--frame-time", "0"}, frame + "'0'"},
      {{"--headless", "--frame-time", "1e300"}, frame + "'1e300'"},
      {{"--screenshot", "a.png", "--after", "-0.5"}, after + "'-0.5'"},
      {{"--screenshot", "a.png", "--after", "nan"}, after + "'nan'"},
      {{"--size", "4294968576x720"}, size + "'4294968576x720'"},
      {{"--size", "1280x720px"}, size + "'1280x720px'"},
      {{"--size", "1280"}, size + "'1280'"},
      {{"--size", "x720"}, size + "'x720'"},
      {{"--size", "32x32"}, size + "'32x32'"},
      {{"--size", "-1280x720"}, size + "'-1280x720'"},
      {{"--size", "1280x\x1b[2J"}, size + "'1280x\\x1b[2J'"},
      {{"--seconds"}, "--seconds needs a value"},
      {{"--screenshot", "a.png", "--seconds", "3"},
       "--seconds goes with --headless; a screenshot plays --after seconds"},
      {{"--loud"}, "unknown option '--loud' (citybus --help lists them)"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal(c.args), c.error);
}

TEST(Options, SoundValuesAreTakenAndALongFrameIsCappedWithAWord) {
  std::string error;
  const auto o = citybus::parseOptions(
      {"--headless", "--seconds", "2.5", "--frame-time", "0.05", "--size", "800x600"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->mode, citybus::Mode::Headless);
  EXPECT_EQ(o->seconds, 2.5);
  // frameTime is compared with a float literal, as 0.05 has no exact binary form and the double
  // would differ; 2.5 is exact.
  EXPECT_EQ(o->frameTime, 0.05f);
  EXPECT_EQ(o->width, 800);
  EXPECT_EQ(o->height, 600);

  cb::Log::setQuiet(true);
  // Drops earlier lines, so that the count of one below covers this call alone.
  cb::Log::clearRecent();
  // Ten seconds lies within the accepted 0.0001 to 60, so it is taken and then cut to the longest
  // frame.
  const auto capped = citybus::parseOptions({"--headless", "--frame-time", "10"}, error);
  cb::Log::setQuiet(false);
  ASSERT_TRUE(capped) << error;
  EXPECT_EQ(capped->frameTime, cb::Time::kMaxFrameTime);
  ASSERT_EQ(cb::Log::recent().size(), 1u);
  EXPECT_EQ(cb::Log::recent()[0].text,
            "--frame-time 10 is longer than the longest frame; frames are 0.333333 s");
}

}  // namespace
