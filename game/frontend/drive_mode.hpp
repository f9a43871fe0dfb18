#pragma once

#include "game/state/store_keys.hpp"

namespace game {

/// Where the selection screens drive to: "SelectedMode" 1 is free driving; 2, and 0 (no
/// choice yet, only reachable with an edited save), are the numbered levels, so a loading
/// panel never waits for a scene that does not come. Any other value gets an error line and
/// the numbered levels too.
Mode chosenDriveMode(const cb::ProgressStore& store);

}  // namespace game
