#pragma once

#include <functional>

#include "options.hpp"

namespace cb {
class World;
}

namespace citybus {

/// Plays in a window; where none can be opened, says so in one line and plays headless.
/// `boot` readies the world, on another thread while the window opens; when it fails, the
/// result is 2.
int runWindowOrHeadless(cb::World& world, const Options& options,
                        const std::function<bool()>& boot);
/// Renders the scene without a display after `options.after` seconds and saves a PNG.
int runScreenshot(cb::World& world, const Options& options);

}  // namespace citybus
