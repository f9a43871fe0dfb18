#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/headless/script_driver.hpp"
#include "engine/io/build_list.hpp"

namespace {

const std::filesystem::path kContent = CITYBUS_CONTENT_DIR;

// The street demo played headless with fingers on its on-screen pedals and arrows.
struct StreetDemo : ::testing::Test {
  cb::World world;
  cb::ScriptDriver driver{world, 1.0f / 60};
  void SetUp() override {
    cb::Log::clearRecent();
    cb::useContent(world, kContent);
    ASSERT_TRUE(world.scenes().loadScene("StreetDemo"));
    driver.advanceFrames(1);
  }
  void play(const char* text) {
    std::string error;
    auto script = cb::PlayScript::parse(text, "street.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_TRUE(driver.run(*script)) << driver.failure();
  }
  cb::Transform& bus() { return world.scene().findPath("Cars/Bus")->transform(); }
};

TEST_F(StreetDemo, LoadsWithoutAnErrorLine) {
  EXPECT_EQ(world.scenes().activeSceneName(), "StreetDemo");
  for (const cb::LogLine& line : cb::Log::recent())
    EXPECT_NE(line.level, cb::LogLevel::Error) << line.text;
}

TEST_F(StreetDemo, ThePedalsDriveAndStopTheBusAndTheArrowsSteerIt) {
  const cb::Vec3 start = bus().position();
  play(
      "wait 1\n"
      "press 1 1170 600\nwait 4\nexpect store float BusSpeed > 4\nrelease 1\n"
      "press 2 1020 610\nwait 5\nrelease 2\nexpect store float BusSpeed < 0.5\n");
  const cb::Vec3 stopped = bus().position();
  EXPECT_GT(stopped.z - start.z, 5.0f);  // forward is down the street
  EXPECT_NEAR(stopped.x, start.x, 0.5f);
  play("press 3 110 610\npress 1 1170 600\nwait 3\nrelease 1\nrelease 3\n");
  EXPECT_LT(bus().position().x, stopped.x - 0.5f);  // the left arrow turned it left
  EXPECT_GT(bus().up().y, 0.95f);
}

}  // namespace
