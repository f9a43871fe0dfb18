#pragma once

#include "options.hpp"

namespace cb {
class World;
}

namespace citybus {

/// The exit status of a headless run that met a scene file it refused.
constexpr int kSceneRefused = 3;

/// Plays the world frame by frame with a fixed frame time, following the play script if one
/// is given. Returns the process exit status: 0, 1 when the script failed, 2 when it could not
/// be read or does not parse, kSceneRefused when a scene file was refused (the run stops there).
int runHeadless(cb::World& world, const Options& options);

}  // namespace citybus
