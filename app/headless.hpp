#pragma once

#include "options.hpp"

namespace cb {
class World;
}

namespace citybus {

/// Plays the world frame by frame with a fixed frame time, following the play script if one
/// is given. Returns the process exit status: 0, or 1 when the script failed.
int runHeadless(cb::World& world, const Options& options);

}  // namespace citybus
