#include "headless.hpp"

#include <iostream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/headless/script_driver.hpp"
#include "engine/render/components/draw_list.hpp"
#include "replay.hpp"

namespace citybus {

int followScript(const Options& options, cb::ScriptDriver& driver) {
  if (options.script.empty()) return 0;
  std::string error;
  auto script = cb::PlayScript::load(options.script, error);
  if (!script) {
    std::cerr << error << '\n';
    return 2;
  }
  if (driver.run(*script)) return 0;
  std::cerr << "play script failed: " << driver.failure() << '\n';
  return 1;
}

namespace {

// `refused` is set (and the world quits) as soon as a scene file is refused.
int play(cb::World& world, const Options& options, const std::string& refused) {
  if (!options.replay.empty()) return playReplay(world);
  cb::ScriptDriver driver(world, options.frameTime);
  driver.advanceFrames(1);  // the first scene takes over at the start of a frame
  if (const int status = followScript(options, driver); status && refused.empty()) {
    world.quit();
    return status;
  }
  const double seconds = options.seconds >= 0 ? options.seconds : (options.script.empty() ? 10 : 0);
  driver.advanceSeconds(seconds);
  cb::logInfo("headless play ended in scene '", world.scenes().activeSceneName(), "' after ",
              world.time().frameCount(), " frames");
  world.quit();
  return 0;
}

}  // namespace

int runHeadless(cb::World& world, const Options& options) {
  world.service<cb::DrawList>().shown = false;
  // Playing on in the empty scene would report a broken file as a run that passed.
  std::string refused;
  world.scenes().setRefusedListener([&](const std::string& scene) {
    refused = scene;
    world.quit();
  });
  const int status = play(world, options, refused);
  world.scenes().setRefusedListener(nullptr);
  if (refused.empty()) return status;
  std::cerr << "citybus: headless play stops at the refused scene '" << refused << "'\n";
  return kSceneRefused;
}

}  // namespace citybus
