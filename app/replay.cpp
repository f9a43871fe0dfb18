/*
 * Ties replay files to the world's recorder and player services, and turns their failures into one
 * line and a status. The player that startReplay fills is the one playReplay fetches later, so
 * they must run in that order on the same world.
 */
#include "replay.hpp"

#include <iostream>

#include "engine/core/world.hpp"
#include "engine/headless/replay_player.hpp"
#include "engine/headless/replay_recorder.hpp"

namespace citybus {

bool startRecording(cb::World& world, const std::string& file, const std::string& scene,
                    float frameTime) {
  std::string error;
  if (world.service<cb::ReplayRecorder>().start(file, scene, frameTime, error)) return true;
  std::cerr << "citybus: " << error << '\n';
  return false;
}

void finishRecording(cb::World& world) {
  if (auto* recorder = world.findService<cb::ReplayRecorder>()) recorder->finish();
}

bool startReplay(cb::World& world, const std::string& file, std::string& scene) {
  std::string error;
  auto replay = cb::Replay::load(file, error);
  if (!replay) {
    std::cerr << "citybus: " << error << '\n';
    return false;
  }
  // Read before the replay is moved into the player on the next line.
  scene = replay->scene;
  world.service<cb::ReplayPlayer>().start(std::move(*replay));
  return true;
}

int playReplay(cb::World& world) {
  cb::ReplayPlayer& player = world.service<cb::ReplayPlayer>();
  const float frameTime = player.replay().frameTime;
  // The loop also ends when the game quits early. A parting is reported first, even if the game
  // quit in the same frame, and quitting before the recording's end counts as a failure.
  while (!player.done() && player.parted().empty() && !world.app().quitRequested())
    world.frame(frameTime);
  if (!player.parted().empty()) {
    std::cerr << "citybus: " << player.parted() << '\n';
    return 1;
  }
  if (!player.done()) {
    std::cerr << "citybus: the game quit at frame " << world.time().frameCount()
              << "; its recording ran to frame " << player.frames() << '\n';
    return 1;
  }
  std::cout << "replay: " << world.time().frameCount() << " frames played; all " << player.matched()
            << " state hashes agree with the recording\n";
  return 0;
}

}  // namespace citybus
