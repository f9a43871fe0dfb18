#pragma once

#include <filesystem>

#include "options.hpp"

namespace cb {
class World;
}

namespace citybus {

/// Readies the world to play `content`: the store (from the data folder, or as a replay
/// began), the build list, the services and the first scene, asked for; the recording of the
/// run, if one is asked for. Returns false after its line when it cannot.
bool boot(cb::World& world, const Options& options, const std::filesystem::path& content);

}  // namespace citybus
