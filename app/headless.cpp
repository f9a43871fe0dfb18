#include "headless.hpp"

#include <iostream>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/headless/script_driver.hpp"

namespace citybus {

int runHeadless(cb::World& world, const Options& options) {
  cb::ScriptDriver driver(world, options.frameTime);
  driver.advanceFrames(1);  // the first scene takes over at the start of a frame
  if (!options.script.empty()) {
    std::string error;
    auto script = cb::PlayScript::load(options.script, error);
    if (!script) {
      std::cerr << error << '\n';
      return 2;
    }
    if (!driver.run(*script)) {
      std::cerr << "play script failed: " << driver.failure() << '\n';
      world.quit();
      return 1;
    }
  }
  const double seconds = options.seconds >= 0 ? options.seconds : (options.script.empty() ? 10 : 0);
  driver.advanceSeconds(seconds);
  cb::logInfo("headless play ended in scene '", world.scenes().activeSceneName(), "' after ",
              world.time().frameCount(), " frames");
  world.quit();
  return 0;
}

}  // namespace citybus
