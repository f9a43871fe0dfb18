#pragma once

#include <filesystem>

namespace cb {
class World;
}

namespace game {

/// Makes the services that outlive scenes (ads, analytics, achievements), configured from
/// `contentDir`/services and saving beside the progress store. Called once at start-up,
/// after the store is open.
void startServices(cb::World& world, const std::filesystem::path& contentDir);

}  // namespace game
