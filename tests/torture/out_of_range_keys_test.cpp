// Every store key the game reads, at values outside its range, with every scene of the build
// loaded and played: each scene still takes over and plays on, whatever the save says.

#include <climits>
#include <iostream>
#include <string>

#include "torture.hpp"

namespace {

struct StoredValue {
  const char* key;
  int value;
};

void PrintTo(const StoredValue& v, std::ostream* out) { *out << v.key << " = " << v.value; }

const StoredValue kValues[] = {
    {"SelectedBus", 0},     {"SelectedBus", 11},         {"SelectedBus", -1},
    {"CurrentLevel", 0},    {"CurrentLevel", 21},        {"CurrentLevel", 999},
    {"level_number", 1000}, {"level_number", -1},        {"SelectedMode", 3},
    {"SelectedMode", -1},   {"totalLevels", 0},          {"totalLevels", 1000},
    {"UserCash", -500},     {"UserCash", INT_MAX - 100}, {"UserCash", INT_MIN},
};

class OutOfRangeKeys : public cbtest::SceneTest,
                       public ::testing::WithParamInterface<StoredValue> {};

// One player whose save holds the value, going through every scene in turn; the value is
// stored again before each, as a scene may have mended it.
TEST_P(OutOfRangeKeys, EverySceneTakesOverAndPlaysOn) {
  const StoredValue v = GetParam();
  const double seconds = cbtest::runSize("CITYBUS_TORTURE_SECONDS", 0.5);
  for (const std::string& scene : cbtest::buildSceneNames()) {
    SCOPED_TRACE(scene);
    world.store().setInt(v.key, v.value);
    world.time().setTimeScale(1);
    ASSERT_TRUE(load(scene));
    driver.advanceSeconds(seconds);
    // How the game meets each case, for whoever reads the run.
    for (const std::string& line : cbtest::errorLines())
      std::cout << scene << " with " << v.key << " = " << v.value << ": " << line << '\n';
    cb::Log::clearRecent();
  }
}

INSTANTIATE_TEST_SUITE_P(Store, OutOfRangeKeys, ::testing::ValuesIn(kValues), [](const auto& info) {
  return cbtest::testName(std::string(info.param.key) + "_" + std::to_string(info.param.value));
});

}  // namespace
