// citybus: the game in a window, headless, or as a screenshot.
#include <iostream>
#include <string>
#include <vector>

#include "boot.hpp"
#include "engine/core/world.hpp"
#include "headless.hpp"
#include "options.hpp"
#include "paths.hpp"
#include "replay.hpp"
#include "window.hpp"

// The `boot` lambda holds the world, the options and the content folder by reference, so they must
// outlive the mode that calls it.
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
  const std::filesystem::path content = citybus::findContent(argv[0]);
  const auto boot = [&] { return citybus::boot(world, *options, content); };
  // Window mode runs `boot` itself through the callback; the other modes need a ready world before
  // they start. A failed boot ends with 2, as a bad command line does.
  if (options->mode != citybus::Mode::Window && !boot()) return 2;
  int status = 0;
  switch (options->mode) {
    case citybus::Mode::Headless: status = citybus::runHeadless(world, *options); break;
    case citybus::Mode::Screenshot: status = citybus::runScreenshot(world, *options); break;
    case citybus::Mode::Window: status = citybus::runWindowOrHeadless(world, *options, boot); break;
    case citybus::Mode::Help: break;
  }
  // Reached whatever status the mode returned, so the replay of a failed run is ended too.
  citybus::finishRecording(world);
  return status;
}
