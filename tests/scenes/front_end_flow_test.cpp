#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/headless/script_driver.hpp"
#include "engine/io/build_list.hpp"
#include "game/services/services.hpp"

namespace {

const std::filesystem::path kContent = CITYBUS_CONTENT_DIR;
const std::filesystem::path kScripts = kContent / ".." / "tests" / "play";

// The front end's play scripts of tests/play, each on a save of its own.
struct Flow {
  const char* script;
  const char* scene;                 // empty: the build's first
  std::map<std::string, int> store;  // what the save holds at the start
};

// A failing row names its script instead of dumping its bytes.
void PrintTo(const Flow& flow, std::ostream* os) { *os << flow.script; }

class FrontEndFlow : public ::testing::TestWithParam<Flow> {};

TEST_P(FrontEndFlow, PlaysThrough) {
  const Flow& flow = GetParam();
  const auto folder = std::filesystem::path(::testing::TempDir()) /
                      ("flow_" + std::to_string(::getpid()) + "_" + std::string(flow.script));
  std::filesystem::remove_all(folder);
  {
    cb::World world;
    world.store().open(folder);
    for (const auto& [key, value] : flow.store) world.store().setInt(key, value);
    cb::useContent(world, kContent);
    game::startServices(world, kContent);
    ASSERT_TRUE(*flow.scene ? world.scenes().loadScene(flow.scene) : world.scenes().loadScene(0));
    std::string error;
    auto script = cb::PlayScript::load((kScripts / flow.script).string(), error);
    ASSERT_TRUE(script) << error;
    cb::Log::clearRecent();
    cb::ScriptDriver driver(world, 1.0f / 60);
    driver.advanceFrames(1);  // as the headless runner: the first scene takes over
    EXPECT_TRUE(driver.run(*script)) << driver.failure();
    for (const cb::LogLine& line : cb::Log::recent())
      EXPECT_NE(line.level, cb::LogLevel::Error) << line.text;
  }
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Scripts, FrontEndFlow,
                         ::testing::Values(Flow{"front_end_to_level1.txt", "", {}},
                                           Flow{"garage_bus7.txt",
                                                "MainMenu",
                                                {{"PrivacyAccepted", 1}, {"UserCash", 20000}}}),
                         [](const auto& info) {
                           std::string name = info.param.script;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
