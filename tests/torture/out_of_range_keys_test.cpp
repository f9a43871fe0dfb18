// Every store key the game reads, at values outside its range, with every scene of the build
// loaded and played: each scene still takes over and plays on, whatever the save says. The
// normal run plays a few saves that each hold several such values; the long run
// (CITYBUS_EACH_VALUE_ALONE) plays each value alone, in a save of either drive mode.

#include <climits>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "torture.hpp"

namespace {

struct StoredValue {
  const char* key;
  int value;
};

using Save = std::vector<StoredValue>;

void PrintTo(const Save& save, std::ostream* out) {
  for (const StoredValue& v : save)
    *out << (&v == save.data() ? "" : ", ") << v.key << " = " << v.value;
}

const StoredValue kOutOfRange[] = {
    {"SelectedBus", 0},     {"SelectedBus", 11},  {"SelectedBus", -1},
    {"CurrentLevel", 0},    {"CurrentLevel", 21}, {"CurrentLevel", 999},
    {"level_number", 1000}, {"level_number", -1}, {"totalLevels", 0},
    {"totalLevels", 1000},  {"UserCash", -500},   {"UserCash", INT_MAX - 100},
    {"UserCash", INT_MIN},
};
constexpr StoredValue kFreeDriving{"SelectedMode", 1}, kLevels{"SelectedMode", 2};

// Each value of kOutOfRange and each unknown mode in one of these; a mode is set in each save
// that does not test one, so the readers of either mode's branch read the values too.
const Save kMixedSaves[] = {
    {kLevels,
     {"SelectedBus", 0},
     {"CurrentLevel", 0},
     {"level_number", -1},
     {"totalLevels", 0},
     {"UserCash", -500}},
    {kFreeDriving,
     {"SelectedBus", 11},
     {"CurrentLevel", 21},
     {"level_number", 1000},
     {"totalLevels", 1000},
     {"UserCash", INT_MAX - 100}},
    {kLevels, {"SelectedBus", -1}, {"CurrentLevel", 999}, {"UserCash", INT_MIN}},
    {{"SelectedMode", 3}},
    {{"SelectedMode", -1}},
};

std::vector<Save> saves() {
  if (!std::getenv("CITYBUS_EACH_VALUE_ALONE"))
    return {std::begin(kMixedSaves), std::end(kMixedSaves)};
  std::vector<Save> alone{{{"SelectedMode", 3}}, {{"SelectedMode", -1}}};
  for (const StoredValue& v : kOutOfRange)
    for (const StoredValue& mode : {kFreeDriving, kLevels}) alone.push_back({mode, v});
  return alone;
}

class OutOfRangeKeys : public cbtest::SceneTest, public ::testing::WithParamInterface<Save> {};

// One player with the save, going through every scene in turn; the values are stored again
// before each, as a scene may have mended them.
TEST_P(OutOfRangeKeys, EverySceneTakesOverAndPlaysOn) {
  const double seconds = cbtest::runSize("CITYBUS_TORTURE_SECONDS", 0.5);
  for (const std::string& scene : cbtest::buildSceneNames()) {
    SCOPED_TRACE(scene);
    for (const StoredValue& v : GetParam()) world.store().setInt(v.key, v.value);
    world.time().setTimeScale(1);
    ASSERT_TRUE(load(scene));
    driver.advanceSeconds(seconds);
    // How the game meets each case, for whoever reads the run.
    for (const std::string& line : cbtest::errorLines())
      std::cout << scene << " with " << ::testing::PrintToString(GetParam()) << ": " << line
                << '\n';
    cb::Log::clearRecent();
  }
}

INSTANTIATE_TEST_SUITE_P(Store, OutOfRangeKeys, ::testing::ValuesIn(saves()), [](const auto& info) {
  std::string name;
  for (const StoredValue& v : info.param)
    name += std::string(v.key) + "_" + std::to_string(v.value) + "_";
  return cbtest::testName(name.substr(0, name.size() - 1));
});

}  // namespace
