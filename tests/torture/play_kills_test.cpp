// kill -9 at random moments while the game plays a script that earns cash in the garage and
// buys buses, going round the front end between visits: the save always loads, and holds a
// state no older than the last scene change.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "game/state/bus_catalogue.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/store_keys.hpp"
#include "store_fixture.hpp"
#include "torture.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kVisits = 12;
constexpr int kVideoPay = 500;

using Store = std::map<std::string, std::string>;

long long number(const Store& store, const std::string& key) {
  const auto it = store.find(key);
  return it == store.end() ? 0 : std::stoll(it->second);
}

// Cash earned, whether kept or spent on the buses owned: it only grows while the script plays.
long long earned(const Store& store) {
  long long total = number(store, "UserCash");
  for (int bus = 2; bus <= game::kBusCount; ++bus)
    if (number(store, game::busStatusKey(bus)) == 1) total += game::busType(bus).price;
  return total;
}

// One visit to the garage after another: a rewarded video, a bus bought whenever the cash is
// enough for the next one, then round through the level list, where the next level is chosen
// two frames before the scene changes (sooner than a timed save), and back in.
std::string playScript() {
  std::ostringstream s;
  int cash = 0, nextBus = 2;
  s << "expect scene BusSelection\n";
  for (int visit = 0; visit < kVisits; ++visit) {
    // The garage's video loads for a second, then plays six.
    s << "wait 1.2\n"
         "tap Canvas/Video\n"
         "tap Canvas/WatchVideo/Panel/Buttons/Button3\n"
         "wait 6.2\n"
         "tap AdOverlay/RewardedVideo/Top/Close\n"
         "wait 2 frames\n";
    cash += kVideoPay;
    s << "expect store int UserCash = " << cash << '\n';
    if (nextBus <= game::kBusCount && cash >= game::busType(nextBus).price) {
      for (int i = 1; i < nextBus; ++i) s << "tap Canvas/Right\n";
      s << "tap Canvas/Actions/Buy\n"
           "tap Canvas/BuyDialog/Panel/Buttons/Button3\n";
      cash -= game::busType(nextBus).price;
      s << "expect store int Bus" << nextBus << "Status = 1\n";
      ++nextBus;
    }
    s << "tap Canvas/Back\n"
         "wait 2.6\n"
         "expect scene LevelSelection\n"
      << "tap Canvas/Levels/Level" << visit + 1 << "/Bus\n"
      << "wait 2 frames\n"
      << "expect scene \"Environment Selection\"\n"
         "expect store int CurrentLevel = "
      << visit + 1
      << "\n"
         "tap Canvas/Downtown/Garage\n"
         "wait 2 frames\n"
         "expect scene BusSelection\n";
  }
  return s.str();
}

// A line the player printed: "scene <name> <key>=<value> ...", the store as the save holds it.
Store storeOfReport(const std::string& line) {
  Store store;
  std::istringstream words(line);
  std::string word;
  while (words >> word)  // "scene" and the words of its name hold no '='
    if (const auto equals = word.find('='); equals != std::string::npos)
      store[word.substr(0, equals)] = word.substr(equals + 1);
  return store;
}

Store storeOnDisk(const fs::path& folder, bool& clean) {
  cb::Log::clearRecent();
  cb::ProgressStore saved;
  saved.open(folder);
  clean = cb::Log::recent().empty();
  const auto listing = saved.listing();
  return {listing.begin(), listing.end()};
}

class PlayKills : public cbtest::StoreTest {};

TEST_F(PlayKills, TheSaveLoadsAndIsNoOlderThanTheLastSceneChange) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937 random(seed);
  // A scene change every few milliseconds: a kill after the k-th, a little later.
  std::uniform_int_distribution<int> reports(1, 3 * kVisits), pauseMicroseconds(0, 15000);
  const fs::path script = root_ / "earn_and_buy.txt";
  cbtest::overwrite(script, playScript());
  const int trials = static_cast<int>(cbtest::runSize("CITYBUS_PLAY_KILLS", 3));
  int betweenNames = 0, lost = 0, finished = 0;
  for (int trial = 0; trial < trials; ++trial) {
    SCOPED_TRACE(testing::Message() << "trial " << trial);
    fs::remove_all(folder());
    {
      cb::ProgressStore fresh;  // a player of the numbered levels, with every one unlocked
      fresh.open(folder());
      fresh.setInt("SelectedMode", 2);
      fresh.setInt("CurrentLevel", 1);
      fresh.setInt("totalLevels", game::scenes::kLevelCount);
      fresh.flush();
    }
    int output = -1;
    const pid_t pid = cbtest::startTool(
        "scripted_player", {folder().string(), "BusSelection", script.string()}, &output);
    ASSERT_GT(pid, 0);
    cbtest::ToolLines lines(output);
    lines.readThrough(reports(random), std::chrono::microseconds(pauseMicroseconds(random)));
    ::kill(pid, SIGKILL);
    const int status = cbtest::waitFor(pid);
    lines.readToTheEnd();
    ASSERT_GT(lines.count(), 0) << "the player never reached its first scene";
    if (WIFEXITED(status)) {
      ASSERT_EQ(WEXITSTATUS(status), 0) << "the script stopped before its end";
      ++finished;
    }
    betweenNames += cbtest::sameFile(mainFile(), backupFile());
    bool clean = false;
    const auto saved = storeOnDisk(folder(), clean);
    const auto reported = storeOfReport(lines.last());
    EXPECT_TRUE(clean) << "neither damaged nor missing";
    const bool older = earned(saved) < earned(reported) ||
                       number(saved, "CurrentLevel") < number(reported, "CurrentLevel");
    lost += older;
    EXPECT_FALSE(older) << "older than " << lines.last();
    for (const auto& [key, value] : reported)
      if (key.ends_with("Status")) {
        EXPECT_EQ(saved.count(key), 1u) << key << " was lost";
      }
  }
  std::cout << "play kills: " << trials << " trials (" << finished << " played to the end), "
            << betweenNames << " between the backup's link and the rename, " << lost
            << " saves older than their last scene change\n";
  EXPECT_EQ(lost, 0);
}

}  // namespace
