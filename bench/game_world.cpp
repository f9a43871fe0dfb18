/*
 * Readies a world with the game's own content and services for benchmarks, and brings its scenes
 * to the point where measuring can begin. The constructor opens the store in a temporary folder,
 * loads the content, adds the bench city to the build list and starts the services last.
 * startDriving builds on load.
 */
#include "game_world.hpp"

#include <unistd.h>

#include <atomic>
#include <cctype>

#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/io/build_list.hpp"
#include "game/services/services.hpp"

namespace bench {

namespace {

const std::filesystem::path kContent = CITYBUS_CONTENT_DIR;
const std::filesystem::path kCity = CITYBUS_BENCH_DIR "/scenes/city.json";

}  // namespace

TempFolder::TempFolder(const std::string& purpose) {
  static std::atomic<int> made{0};
  // The process id separates benchmarks running at once, the counter the folders within one
  // process.
  path_ = std::filesystem::temp_directory_path() /
          ("citybus_bench_" + purpose + "_" + std::to_string(::getpid()) + "_" +
           std::to_string(made++));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> measuredScenes() {
  std::vector<std::string> names;
  for (const cb::SceneEntry& e : cb::loadBuildList(kContent)) names.push_back(e.name);
  names.push_back("City");
  return names;
}

bool isDrivingScene(const std::string& scene) {
  // A digit must follow "Level": "Level3" counts, "LevelSelect" does not.
  return scene == "CityStuntMode" || scene == "TestDrive" || scene == "City" ||
         (scene.starts_with("Level") && scene.size() > 5 && std::isdigit(scene[5]));
}

GameWorld::QuietLog::QuietLog() { cb::Log::setQuiet(true); }
GameWorld::QuietLog::~QuietLog() { cb::Log::setQuiet(false); }

GameWorld::GameWorld() {
  world.store().open(save.path());
  cb::useContent(world, kContent);
  // An absolute file stands as it is beside the content folder's own.
  std::vector<cb::SceneEntry> scenes = world.scenes().buildList();
  scenes.push_back({"City", kCity.string()});
  world.scenes().setBuildList(std::move(scenes));
  game::startServices(world, kContent);
}

bool GameWorld::load(const std::string& scene, float frameTime) {
  if (!world.scenes().loadScene(scene)) return false;
  world.frame(frameTime);
  // The switch happens in the frame just run, so only now can the active scene be checked.
  return world.scenes().activeSceneName() == scene;
}

bool GameWorld::startDriving(const std::string& scene) {
  if (!load(scene)) return false;
  // The key stays held after the return, following two seconds of play.
  world.input().setKey(cb::Key::Up, true);
  for (int i = 0; i < 120; ++i) world.frame(1.0f / 60);
  return true;
}

}  // namespace bench
