#pragma once

// What the stunt run's triggers do to the rest of the scene.

namespace cb {
class World;
}

namespace game {

class GameplayScript;

/// The first level controller of the scene, whose operations the triggers call.
GameplayScript* firstLevelController(cb::World& world);
/// The main camera stops following the car.
void stopFollowing(cb::World& world);

}  // namespace game
