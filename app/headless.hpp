#pragma once

#include "options.hpp"

namespace cb {
class ScriptDriver;
class World;
}  // namespace cb

namespace citybus {

/// The exit status of a headless run that met a scene file it refused.
constexpr int kSceneRefused = 3;

/// Plays the world frame by frame with a fixed frame time, following the play script if one
/// is given. Returns the process exit status: 0, 1 when the script failed, 2 when it could not
/// be read or does not parse, kSceneRefused when a scene file was refused (the run stops there).
int runHeadless(cb::World& world, const Options& options);

/// Follows the play script of `options` on `driver`, when one is given. Returns 0, 1 after a
/// line saying where the script failed, or 2 when it could not be read or does not parse.
int followScript(const Options& options, cb::ScriptDriver& driver);

}  // namespace citybus
