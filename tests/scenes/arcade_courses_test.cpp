#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "scene_test.hpp"

namespace {

// Every course of the arcade stunt scene is driven to its finish by its play script, through
// the on-screen pedals and arrows, on a save that has reached it.
class ArcadeCourse : public cbtest::SceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(ArcadeCourse, IsWonWithinItsTime) {
  const int course = GetParam();
  world.store().setInt("level_number", course);
  world.store().setInt("level_plus", course);
  ASSERT_TRUE(load("game play"));
  char script[32];
  std::snprintf(script, sizeof script, "arcade_course%02d.txt", course + 1);
  playFile(script);
  EXPECT_TRUE(cbtest::errorLines().empty()) << cbtest::errorLines().front();
}

INSTANTIATE_TEST_SUITE_P(Courses, ArcadeCourse, ::testing::Range(0, 10),
                         [](const auto& info) { return std::to_string(info.param + 1); });

class ArcadeRun : public cbtest::SceneTest {};

TEST_F(ArcadeRun, ThreeFallsFailTheFirstCourse) {
  ASSERT_TRUE(load("game play"));
  playFile("arcade_three_falls.txt");
  EXPECT_TRUE(cbtest::errorLines().empty()) << cbtest::errorLines().front();
}

}  // namespace
