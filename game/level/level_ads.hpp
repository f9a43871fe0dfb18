#pragma once

// The interstitials the level's dialogs request before they change scene.

namespace cb {
class World;
}

namespace game {

namespace placements {
inline constexpr int kRestartLevel = 3;
inline constexpr int kLeaveLevel = 7;
}  // namespace placements

/// Sets the facade's placement and shows an interstitial there; nothing when the scene holds
/// no facade.
void showInterstitial(cb::World& world, int placement);

}  // namespace game
