#include "scene_test.hpp"

namespace {

// The test drive played headless through its driving screen, as a finger or a key would.
struct TestDrive : cbtest::SceneTest {
  void SetUp() override { ASSERT_TRUE(load("TestDrive")); }
};

TEST_F(TestDrive, LoadsWithoutAnErrorLine) {
  EXPECT_EQ(cbtest::errorLines(), std::vector<std::string>{});
}

TEST_F(TestDrive, KeysReachWhatAFingerCan) {
  play(
      "key P\nexpect shown DrivingScreen/Canvas/PauseDialog\nexpect timescale = 0\n"
      "key Right\nexpect shown DrivingScreen/Canvas/Driving/Steering\nexpect store int Controls = "
      "1\n"
      "key Left\nexpect shown DrivingScreen/Canvas/Driving/Left\nexpect store int Controls = 2\n"
      "key Escape\nexpect hidden DrivingScreen/Canvas/PauseDialog\nexpect timescale = 1\n"
      "hold Up 5\nexpect store float BusSpeed > 3\nexpect shown DrivingScreen/Canvas/Nitro\n"
      "key H\nexpect scene TestDrive\n"
      "key P\nkey H\nwait 2 frames\nexpect scene MainMenu\n");
}

// The bus starts facing +x; a left turn takes it towards +z.
TEST_F(TestDrive, TheSteeringButtonsTurnTheBusAndTheWheelTurnsItTheOtherWay) {
  play("press 1 1176 596\npress 2 112 608\nwait 4\nrelease 2\nrelease 1\n");
  EXPECT_GT(at("Cars/Bus").transform().forward().z, 0.1f);
  ASSERT_TRUE(load("TestDrive"));
  play("key P\nkey Right\nkey P\npress 1 1176 596\npress 3 180 448\ndrag 3 280 548\nwait 4\n");
  EXPECT_LT(at("Cars/Bus").transform().forward().z, -0.1f);
}

// Each script says at its top what it plays.
class TestDriveScript : public TestDrive, public ::testing::WithParamInterface<const char*> {};

TEST_P(TestDriveScript, PlaysThrough) {
  playFile(GetParam());
  EXPECT_EQ(cbtest::errorLines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Scripts, TestDriveScript,
                         ::testing::Values("test_drive_time_out.txt", "test_drive_ramp.txt"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
