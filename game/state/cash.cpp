/*
 * Changes a stored balance by adding in 64 bits and clamping before the cast to int: 2147483000
 * plus 1000 is stored as 2147483647.
 */
#include "game/state/cash.hpp"

#include <algorithm>
#include <limits>

namespace game {

int addCash(cb::ProgressStore& store, std::int64_t amount, StoreKey<int> balance) {
  const std::int64_t sum = std::int64_t{read(store, balance)} + amount;
  const int cash = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max()));
  write(store, balance, cash);
  return cash;
}

}  // namespace game
