/*
 * Plays mission levels up to a chosen moment and checks the colour class of one pixel there.
 * Longer moments are built by joining script pieces that must run in sequence, each starting where
 * the one before left the bus and the player. The scripts steer by time alone, so they rely on the
 * fixture's fixed frame of 1/60 s to end in the same place on each run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scene_test.hpp"
#include "screenshot_picture.hpp"

namespace {

// The mission levels at their turning points, drawn without a display and written where a
// person can look at them: mission_<name>.png in the test's temporary folder.
struct Moment {
  const char* name;
  const char* scene;
  // An owning string rather than a pointer, because several cases build their script by joining
  // pieces at run time.
  std::string script;
  // A point of the picture and what it shows there: the white of a dialog, or a green or
  // red button.
  int x, y;
  // A '?' is also used: it expects a point that is none of the three, for example where a dialog
  // has gone.
  char colour;  // 'w', 'g' or 'r'
};

// The channels are promoted to int, so adding a margin cannot wrap past 255. For example 40, 160,
// 60 gives 'g', as 160 exceeds both 100 and 90, and 210, 60, 50 gives 'r', as 210 exceeds both 140
// and 110. A mid grey passes no test and gives '?'.
char colourOf(const std::uint8_t* p) {
  if (p[0] > 235 && p[1] > 235 && p[2] > 235) return 'w';
  if (p[1] > p[0] + 60 && p[1] > p[2] + 30) return 'g';
  if (p[0] > p[1] + 80 && p[0] > p[2] + 60) return 'r';
  return '?';
}

class MissionMoments : public cbtest::SceneTest, public ::testing::WithParamInterface<Moment> {
 protected:
  void SetUp() override {
    // Set before the load, so the level finds the mode in the save from its first frame.
    world.store().setInt("SelectedMode", 2);
    ASSERT_TRUE(load(GetParam().scene));
  }
};

TEST_P(MissionMoments, DrawsTheMoment) {
  const Moment& m = GetParam();
  ASSERT_NO_FATAL_FAILURE(play(m.script, m.name));
  ASSERT_FALSE(HasFailure());
  const auto path =
      std::filesystem::path(::testing::TempDir()) / (std::string("mission_") + m.name + ".png");
  const cb::Pixmap picture = cbtest::shootPicture(world, path, 0.3f);
  const std::uint8_t* p = picture.at(m.x, m.y);
  EXPECT_EQ(colourOf(p), m.colour)
      << "at " << m.x << ", " << m.y << ": " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
}

// Each piece ends with a newline, so that a command appended after it starts on a line of its own.
constexpr const char* kIntoTheFirstBay =
    "wait 1\npress 1 190 390\ndrag 1 190 300\nwait 8.2\nrelease 1\nwait 0.5\n"
    "tap DrivingScreen/Canvas/EnterBus\nwait 0.5\nhold Up 6\nwait 3.58\nhold Down 1.2\n";
// The closing expect stops a case early if the chase did not bring up StopCar, which the "fine"
// case taps next.
constexpr const char* kCatchTheCoupe =
    "wait 0.5\ntap DrivingScreen/Canvas/EnterBus\nhold Up 4\nhold Up 3\nwait 5\n"
    "expect shown PullOver/Screen/StopCar\n";
constexpr const char* kToTheHotel =
    "wait 0.5\ntap DrivingScreen/Canvas/EnterBus\nhold Up 7.5\nhold Down 2.8\nwait 2\n";
// Follows kToTheHotel, whose end leaves the hotel dialog open for the first tap. The point 640,
// 330 is white before this piece and '?' after it.
constexpr const char* kHandOver =
    "tap Hotel/Screen/HotelDialog/Panel/Buttons/Button2\n"
    "tap DrivingScreen/Canvas/LeaveBus\nwait 0.5\n"
    "tap Hotel/Screen/AttendantDialog/Panel/Buttons/Button2\nwait 1.5\n";
// Needs kToTheHotel and kHandOver before it. The times are tuned to the course driven, so a change
// in how the bus handles can call for new ones.
constexpr const char* kToTheFinalBay =
    "wait 2\npress 1 190 390\ndrag 1 190 290\nwait 0.6\nrelease 1\n"
    "tap Hotel/Screen/EnterBusValet\nhold Up 4.3\nhold Right 3.35\nhold Up 0.7\nwait 0.3\n"
    "hold Down 1.4\nwait 4\n";

INSTANTIATE_TEST_SUITE_P(
    Levels, MissionMoments,
    ::testing::Values(
        Moment{"start_on_foot", "Level6", "wait 1\n", 1172, 350, 'g'},
        Moment{"top_view", "Level1", std::string(kIntoTheFirstBay) + "tap MissionScreen/TopView\n",
               440, 50, 'w'},
        Moment{"pull_over", "Level6", kCatchTheCoupe, 515, 420, 'r'},
        Moment{"fine", "Level6",
               std::string(kCatchTheCoupe) +
                   "tap PullOver/Screen/StopCar\npress 1 190 390\ndrag 1 190 290\nwait 5\n"
                   "release 1\nexpect shown MissionScreen/FineDialog\n",
               640, 330, 'w'},
        Moment{"hotel_drop_off", "Level9", kToTheHotel, 640, 330, 'w'},
        Moment{"hand_over", "Level9", std::string(kToTheHotel) + kHandOver, 640, 330, '?'},
        Moment{"final_bay", "Level9", std::string(kToTheHotel) + kHandOver + kToTheFinalBay, 640,
               330, '?'},
        Moment{"dusk_chase", "Level8", "wait 0.5\ntap DrivingScreen/Canvas/EnterBus\nhold Up 5\n",
               640, 330, '?'}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
