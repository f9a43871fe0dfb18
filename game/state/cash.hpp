#pragma once

#include <cstdint>

#include "engine/core/progress_store.hpp"
#include "game/state/store_keys.hpp"

namespace game {

/// Adds `amount` to a stored balance ("UserCash" unless another is named; a price is a negative
/// amount) and returns the new balance. It stops at the limits of an int, which a save edited
/// near them would otherwise overflow; a reward figured as an int times an int fits `amount`.
int addCash(cb::ProgressStore& store, std::int64_t amount, StoreKey<int> balance = keys::UserCash);

}  // namespace game
