/*
 * Checks that a recorded headless drive plays back identically, and that changed or unfit
 * recordings are noticed. The RecordedDrive fixture records a scripted drive to a file in one
 * World, and replay() plays that file in a fresh one, so nothing but the file carries over. The
 * state hashes in the recording are what the playback is measured against. The last two tests need
 * no drive: they cover a malformed file and the option rules.
 */
#include "replay.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "boot.hpp"
#include "engine/core/world.hpp"
#include "headless.hpp"
#include "options.hpp"
#include "scene_test.hpp"

namespace {

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The test drive played up its ramp by a script of tests/play while recorded, as
// `citybus --headless --record FILE` does, then played back from the file alone.
class RecordedDrive : public ::testing::Test {
 protected:
  // Runs anew for each test of the fixture, so a test may alter the recording without touching
  // another's. Failures are EXPECTs, since ASSERT cannot be used in a constructor.
  RecordedDrive() {
    // A process id can come round again, so a folder left by an earlier run is cleared first.
    std::filesystem::remove_all(dir_);
    citybus::Options o;
    o.mode = citybus::Mode::Headless;
    o.scene = "TestDrive";
    o.script = (cbtest::kPlayScripts / "test_drive_ramp.txt").string();
    // Keeps the drive's saved data inside the temporary folder, which the destructor removes.
    o.dataDir = (dir_ / "save").string();
    o.record = file_.string();
    cb::World world;
    EXPECT_TRUE(citybus::boot(world, o, cbtest::kContent));
    EXPECT_EQ(citybus::runHeadless(world, o), 0);
    citybus::finishRecording(world);
  }
  ~RecordedDrive() override { std::filesystem::remove_all(dir_); }

  // `citybus --headless --replay FILE`: its status, and what it said.
  int replay(std::string& said) {
    // Scene and script stay unset: they have to come from the file.
    citybus::Options o;
    o.mode = citybus::Mode::Headless;
    o.replay = file_.string();
    cb::World world;
    EXPECT_TRUE(citybus::boot(world, o, cbtest::kContent));
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = citybus::runHeadless(world, o);
    // Joined, so the tests need not care which stream a message went to.
    said = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
    return status;
  }

  // The process id keeps test processes running side by side apart. It is declared before file_,
  // which is built from it.
  const std::filesystem::path dir_ = std::filesystem::path(::testing::TempDir()) /
                                     ("recorded_drive_" + std::to_string(::getpid()));
  const std::filesystem::path file_ = dir_ / "drive.jsonl";
};

TEST_F(RecordedDrive, ReplaysWithEveryStateHashAgreeing) {
  const std::string recording = readFile(file_);
  int hashes = 0;
  // The ++at steps past the match just found; without it find() would return the same place
  // forever.
  for (std::size_t at = 0; (at = recording.find("\"hash\"", at)) != std::string::npos; ++at)
    ++hashes;
  EXPECT_GE(hashes, 18) << "a hash each second of the ramp's 19";
  std::string said;
  EXPECT_EQ(replay(said), 0) << said;
  // The exact count must appear, so a replay that skipped some of the hashes would fail although
  // it returned 0.
  EXPECT_NE(said.find("all " + std::to_string(hashes) + " state hashes agree"), std::string::npos)
      << said;
}

TEST_F(RecordedDrive, ALateEventIsFoundByTheNextHash) {
  // The pedal goes down a third of a second late: the hash of the first second tells.
  std::string recording = readFile(file_);
  // Takes the first press in the recording; the frame number is then looked for after it.
  const std::size_t down = recording.find("{\"down\":true");
  ASSERT_NE(down, std::string::npos);
  // 8 is the length of "frame": with its quotes and colon, so this is where the digits start.
  const std::size_t frame = recording.find("\"frame\":", down) + 8;
  const long was = std::stol(recording.substr(frame));
  // Keeps the moved press below frame 50, before the hash at frame 60 that has to expose it.
  ASSERT_LT(was, 30);
  // Replaces just the old digits, so the number may grow: 5 becomes 25 and the rest of the line
  // stays intact.
  recording.replace(frame, std::to_string(was).size(), std::to_string(was + 20));
  // The unnamed stream closes at the end of the statement, so the text is on disk before replay()
  // opens the file.
  std::ofstream(file_) << recording;
  std::string said;
  EXPECT_EQ(replay(said), 1) << said;
  EXPECT_NE(said.find("citybus: the replay parts from its recording at frame 60 (1.0"),
            std::string::npos)
      << said;
}

TEST(Replay, AFileThatDoesNotFitStopsTheBootWithItsLine) {
  const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) /
                                     ("bad_replay_" + std::to_string(::getpid()) + ".jsonl");
  std::ofstream(file) << "{\"citybus replay\": 1}\n";
  citybus::Options o;
  o.mode = citybus::Mode::Headless;
  o.replay = file.string();
  cb::World world;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(citybus::boot(world, o, cbtest::kContent));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "citybus: " + file.string() + ":1: frameTime: expected a number\n");
  std::filesystem::remove(file);
}

TEST(Replay, TheCommandLineTakesItAloneAndHeadless) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // empty: taken
  };
  const char* const kAlone =
      "--replay plays headless what its file holds: citybus --headless --replay FILE";
  // Recording may go with a window or a script, but a replay takes no scene, script or second
  // recording, as these would compete with what its file holds. A case needs at least two
  // arguments, because the failure messages below print the first two.
  const Case cases[] = {
      {{"--headless", "--replay", "r.jsonl"}, ""},
      {{"--record", "r.jsonl"}, ""},
      {{"--headless", "--record", "r.jsonl", "--script", "p.txt"}, ""},
      {{"--replay", "r.jsonl"}, kAlone},
      {{"--headless", "--replay", "r.jsonl", "--script", "p.txt"}, kAlone},
      {{"--headless", "--replay", "r.jsonl", "--scene", "Level1"}, kAlone},
      {{"--headless", "--replay", "r.jsonl", "--record", "s.jsonl"}, kAlone},
      {{"--screenshot", "a.png", "--record", "r.jsonl"},
       "--record goes with a window or --headless, not --screenshot"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto options = citybus::parseOptions(c.args, error);
    EXPECT_EQ(error, c.error) << c.args[0] << " " << c.args[1];
    // Options must come back exactly when no error is expected, so a parse that sets an error and
    // still returns options fails.
    EXPECT_EQ(options.has_value(), !*c.error) << c.args[0] << " " << c.args[1];
  }
}

}  // namespace
