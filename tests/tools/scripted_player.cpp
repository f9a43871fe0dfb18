// Plays a play script on the game, headless, in a process of its own, so that a test can kill
// it at any moment. Once the save that a scene change makes is on disk, it prints the store:
//
//   scene <name> <key>=<value> <key>=<value> ...
//
//   scripted_player <data folder> <first scene> <script>
//
// Exit status: 0 when the script played to its end, 1 when it stopped, 2 when it could not
// start.

#include <cstdio>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/progress_store.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/core/world.hpp"
#include "engine/headless/script_driver.hpp"
#include "engine/io/build_list.hpp"
#include "game/services/services.hpp"

namespace {

// Its turn comes after the frame's first step, which saves the store on a scene change.
class SceneChangeReport final : public cb::Subsystem {
 public:
  explicit SceneChangeReport(cb::World&) {}
  void input(cb::World& world) override {
    const cb::Scene* now = &world.scenes().activeScene();
    if (now == seen_) return;
    seen_ = now;
    std::string line = "scene " + world.scenes().activeSceneName();
    for (const auto& [key, value] : world.store().listing()) line += ' ' + key + '=' + value;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }

 private:
  const cb::Scene* seen_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: scripted_player <data folder> <first scene> <script>\n");
    return 2;
  }
  std::string error;
  const auto script = cb::PlayScript::load(argv[3], error);
  if (!script) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  cb::Log::setQuiet(true);
  cb::World world;
  world.store().open(argv[1]);
  if (!cb::useContent(world, CITYBUS_CONTENT_DIR)) return 2;
  game::startServices(world, CITYBUS_CONTENT_DIR);
  world.service<SceneChangeReport>();
  if (!world.scenes().loadScene(argv[2])) return 2;
  cb::ScriptDriver driver(world, 1.0f / 60);
  driver.advanceFrames(1);  // the first scene takes over at the start of a frame
  if (!driver.run(*script)) {
    std::fprintf(stderr, "%s\n", driver.failure().c_str());
    return 1;
  }
  world.quit();
  return 0;
}
