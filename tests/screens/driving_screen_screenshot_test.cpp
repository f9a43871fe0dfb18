#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scene_test.hpp"
#include "white_at.hpp"

namespace {

// The driving screen of the test drive in the states a player meets, drawn without a display
// and written where a person can look at them: driving_<name>.png in the test's temporary
// folder.
struct Shot {
  const char* name;
  const char* script;  // what the player does first
  // A point of the picture and whether it is the white of a dialog's panel.
  int x, y;
  bool white;
};

class DrivingScreenShots : public cbtest::SceneTest, public ::testing::WithParamInterface<Shot> {
 protected:
  void SetUp() override { ASSERT_TRUE(load("TestDrive")); }
};

TEST_P(DrivingScreenShots, DrawsItsState) {
  const Shot& s = GetParam();
  ASSERT_NO_FATAL_FAILURE(play(s.script, s.name));
  ASSERT_FALSE(HasFailure());
  cbtest::expectWhiteAt(
      world,
      std::filesystem::path(::testing::TempDir()) / (std::string("driving_") + s.name + ".png"),
      s.x, s.y, s.white, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(
    States, DrivingScreenShots,
    ::testing::Values(Shot{"in_play",
                           "press 1 1176 596\nwait 5\npress 2 1176 374\nwait 0.6\nexpect store "
                           "float BusSpeed > 4\n",
                           640, 135, false},
                      Shot{"in_play_wheel",
                           "key P\nkey Right\nkey P\npress 1 1176 596\nwait 2\npress 3 180 448\n"
                           "drag 3 250 468\ndrag 3 280 548\nwait 0.3\nexpect shown "
                           "DrivingScreen/Canvas/Driving/Steering\n",
                           640, 135, false},
                      Shot{"paused",
                           "hold Up 2\nkey P\nexpect shown DrivingScreen/Canvas/PauseDialog\n", 640,
                           135, true},
                      Shot{"failed",
                           "hold Up 3\nwait 44\nexpect shown DrivingScreen/Canvas/GameFail\n", 400,
                           170, true},
                      Shot{"ramp_show", "hold Up 11.5\nexpect timescale = 0.2\n", 640, 135, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
