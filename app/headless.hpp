#pragma once

#include "options.hpp"

namespace cb {
class World;
}

namespace citybus {

/// Plays the world frame by frame with a fixed frame time, following the play script if one
/// is given. Returns the process exit status: 0, 1 when the script failed, 2 when it could not
/// be read or does not parse.
int runHeadless(cb::World& world, const Options& options);

}  // namespace citybus
