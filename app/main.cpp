// citybus: the game in a window, headless, or as a screenshot.
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/io/build_list.hpp"
#include "game/services/services.hpp"
#include "headless.hpp"
#include "options.hpp"
#include "paths.hpp"
#include "window.hpp"

namespace {

// Opens the store, reads the build list and asks for the first scene.
bool boot(cb::World& world, const citybus::Options& options, const std::filesystem::path& exe) {
  const std::filesystem::path content = citybus::findContent(exe);
  world.store().open(citybus::dataFolder(options.dataDir));
  if (!cb::useContent(world, content)) {
    cb::logError("no scenes to play in ", content.string());
    return false;
  }
  game::startServices(world, content);
  return options.scene.empty() ? world.scenes().loadScene(0)
                               : world.scenes().loadScene(options.scene);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = citybus::parseOptions({argv + 1, argv + argc}, error);
  if (!options) {
    std::cerr << "citybus: " << error << '\n';
    return 2;
  }
  if (options->mode == citybus::Mode::Help) {
    std::cout << citybus::usage();
    return 0;
  }
  cb::World world;
  if (!boot(world, *options, argv[0])) return 2;
  switch (options->mode) {
    case citybus::Mode::Headless: return citybus::runHeadless(world, *options);
    case citybus::Mode::Screenshot: return citybus::runScreenshot(world, *options);
    case citybus::Mode::Window: return citybus::runWindowOrHeadless(world, *options);
    case citybus::Mode::Help: break;
  }
  return 0;
}
