#pragma once

// The tags the stunt run tells colliders apart by.

#include <string_view>

#include "game/missions/mission_tags.hpp"  // Player, the driven vehicle

namespace game::tags {

/// The fail volumes under the track.
inline constexpr std::string_view stuntfail = "stuntfail";
/// The finish volume.
inline constexpr std::string_view stuntfinalposition = "stuntfinalposition";
inline constexpr std::string_view Star = "Star";
/// A breakable barrier, on a body kinematic until hit.
inline constexpr std::string_view barrier = "barrier";
/// The car's sensor that the checkpoints react to.
inline constexpr std::string_view checkpoint = "checkpoint";
/// What a barrier becomes once hit: it reacts to nothing further.
inline constexpr std::string_view Untagged = "Untagged";

}  // namespace game::tags
