#include "boot.hpp"

#include <iostream>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/io/build_list.hpp"
#include "game/services/services.hpp"
#include "paths.hpp"
#include "replay.hpp"

namespace citybus {

bool boot(cb::World& world, const Options& options, const std::filesystem::path& content) {
  // A replay's store is the one its recording began with, in memory: the player's save is
  // neither read nor written.
  if (options.replay.empty()) world.store().open(dataFolder(options.dataDir));
  if (!cb::useContent(world, content)) {
    cb::logError("no scenes to play in ", content.string());
    return false;
  }
  std::string scene = options.scene.empty() ? world.scenes().buildList()[0].name : options.scene;
  if (!options.replay.empty() && !startReplay(world, options.replay, scene)) return false;
  game::startServices(world, content);
  if (!world.scenes().loadScene(scene)) return false;
  return options.record.empty() || startRecording(world, options.record, scene, options.frameTime);
}

}  // namespace citybus
