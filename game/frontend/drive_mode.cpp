/*
 * Turns the stored mode number into one of two drivable modes, so callers need no branch for an
 * unset or unknown value.
 */
#include "game/frontend/drive_mode.hpp"

#include "engine/core/log.hpp"

namespace game {

Mode chosenDriveMode(const cb::ProgressStore& store) {
  const int mode = read(store, keys::SelectedMode);
  if (mode == static_cast<int>(Mode::FreeDriving)) return Mode::FreeDriving;
  if (mode != static_cast<int>(Mode::Levels) && mode != static_cast<int>(Mode::None))
    cb::logError("stored SelectedMode ", mode, " is neither 1 nor 2; driving the numbered levels");
  return Mode::Levels;
}

}  // namespace game
