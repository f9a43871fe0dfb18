#pragma once

// The tags the missions tell colliders apart by.

#include <string_view>

namespace game::tags {

/// The driven vehicle's collider: the stops and the final position react to the bus, the stunt
/// courses' gates and landing zones to the car.
inline constexpr std::string_view Player = "Player";
/// The bus's trigger: boarding, the hotel bays and the traffic cars react to it.
inline constexpr std::string_view sitcar = "sitcar";
inline constexpr std::string_view passengers = "passengers";
inline constexpr std::string_view trafficstop = "trafficstop";
/// The walking player's collider that opens the fine dialog.
inline constexpr std::string_view challan = "challan";
/// The walking player's collider that meets the hotel's parking attendant.
inline constexpr std::string_view parkingboy = "parkingboy";

}  // namespace game::tags
