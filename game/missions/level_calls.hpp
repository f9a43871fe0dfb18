#pragma once

// How the missions reach the level controller: the first one in their scene.

namespace cb {
class Behaviour;
}

namespace game {

class GameplayScript;

/// The first level controller in the caller's scene, or null.
GameplayScript* levelController(const cb::Behaviour& caller);

/// Ends the level as won, with its reward and the completion dialog. A level that has already
/// ended stays as it ended: a timer that ran out while a mission's last step was on its way
/// is not turned into a win.
void completeLevel(const cb::Behaviour& caller);

}  // namespace game
