#include "window.hpp"

#include <iostream>

#include "headless.hpp"

namespace citybus {

int runWindowOrHeadless(cb::World& world, const Options& options) {
  std::cerr << "citybus: this build has no window yet; playing the boot flow headless "
               "(citybus --headless and --screenshot are the other modes)\n";
  return runHeadless(world, options);
}

int runScreenshot(cb::World&, const Options&) {
  std::cerr << "citybus: this build cannot draw yet, so it takes no screenshots\n";
  return 2;
}

}  // namespace citybus
