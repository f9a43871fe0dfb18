#pragma once

#include <string>

namespace cb {
class World;
}

namespace citybus {

/// Starts writing a replay of the run about to be played from `scene`, each frame
/// `frameTime` long. Returns false after one line when the file cannot be written.
bool startRecording(cb::World& world, const std::string& file, const std::string& scene,
                    float frameTime);
/// Ends the replay being written, if any, with the run's last frame.
void finishRecording(cb::World& world);

/// Reads a replay and sets the world up as its recording began, before the services start;
/// `scene` becomes the scene it began in. Returns false after one line when the file does not
/// fit.
bool startReplay(cb::World& world, const std::string& file, std::string& scene);
/// Plays the replay started frame by frame to its end. Returns 0 when every state hash agrees
/// with the recording's, 1 after a line naming the first frame where they part.
int playReplay(cb::World& world);

}  // namespace citybus
