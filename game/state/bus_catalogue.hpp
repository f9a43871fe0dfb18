#pragma once

// The ten buses of the game: what the garage sells and what the driving scenes drive.
//
// The driving scenes keep four bus slots, one per "SelectedBus" value 1 to 4 (the children
// 0 to 3 of "Cars", with their camera targets and standing places). Bus n drives in slot
// busSlot(n) = (n - 1) mod 4 + 1, dressed with bus n's look and handling (BusSlots, on
// "Cars"), so bus 7 drives in slot 3 looking and handling like bus 7; the vehicle manager
// drives that slot, as it takes numbers past its four entries in turn. "SelectedBus" keeps the
// bus number the garage stored; the driving scenes read it through busSlot().

#include <span>
#include <string_view>

#include "engine/core/math.hpp"

namespace game {

struct BusType {
  std::string_view name;
  /// The look: the variant of the "bus" model, in this livery.
  int variant;
  cb::Color livery;
  /// The handling: a vehicle tuning by name.
  std::string_view handling;
  /// In garage cash; bus 1 is owned from the start and has none.
  int price;
  std::string_view info;
};

inline constexpr int kBusCount = 10;
inline constexpr int kBusSlots = 4;

/// Buses 1 to 10, in garage order.
std::span<const BusType, kBusCount> busCatalogue();
/// Bus n, 1 to 10.
const BusType& busType(int number);
/// The driving scenes' slot, 1 to 4, of bus 1 to 10; any other value is returned as it is,
/// so that the readers that skip values outside 1 to 4 still skip it.
int busSlot(int selectedBus);

}  // namespace game
