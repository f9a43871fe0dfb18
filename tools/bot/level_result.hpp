#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace bot {

/// How one level went for the bot.
struct LevelResult {
  std::string scene;
  bool won = false;
  /// Game seconds from the scene's first frame to the win, or to where it stopped.
  double gameSeconds = 0;
  /// What the level's timer still held at the win.
  double secondsToSpare = 0;
  long frames = 0;
  /// Why it was not won: the failure dialog, the time, or what the bot could not do.
  std::string note;
};

/// The table the bot prints: one row per level.
void printTable(std::ostream& out, const std::vector<LevelResult>& results);

}  // namespace bot
