#include <map>
#include <ostream>
#include <string>

#include "scene_test.hpp"

namespace {

// The front end's play scripts of tests/play, each on a save of its own.
struct Flow {
  const char* script;
  const char* scene;                 // empty: the build's first
  std::map<std::string, int> store;  // what the save holds at the start
};

// A failing row names its script instead of dumping its bytes.
void PrintTo(const Flow& flow, std::ostream* os) { *os << flow.script; }

class FrontEndFlow : public cbtest::SceneTest, public ::testing::WithParamInterface<Flow> {};

TEST_P(FrontEndFlow, PlaysThrough) {
  const Flow& flow = GetParam();
  for (const auto& [key, value] : flow.store) world.store().setInt(key, value);
  ASSERT_TRUE(load(*flow.scene ? flow.scene : world.scenes().buildList()[0].name));
  playFile(flow.script);
  EXPECT_EQ(cbtest::errorLines(), std::vector<std::string>{});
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
