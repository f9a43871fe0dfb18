#pragma once

namespace cb {
class World;
}

namespace game {

/// Plays the audio source of the scene object named "buttonclick": the click every button
/// operation of the game starts with. A scene without it gets an error line and no sound.
void playButtonClick(cb::World& world);

}  // namespace game
