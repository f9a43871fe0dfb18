#pragma once

#include "options.hpp"

namespace cb {
class World;
}

namespace citybus {

/// Plays in a window; where none can be opened, says so in one line and plays headless.
int runWindowOrHeadless(cb::World& world, const Options& options);
/// Renders the scene without a display after `options.after` seconds and saves a PNG.
int runScreenshot(cb::World& world, const Options& options);

}  // namespace citybus
