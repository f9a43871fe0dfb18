/*
 * Writes the results as a Markdown table, one row per level in the order given. The figures pass
 * through snprintf for one decimal, which cuts off anything beyond the buffer.
 */
#include "tools/bot/level_result.hpp"

#include <cstdio>
#include <ostream>

namespace bot {

void printTable(std::ostream& out, const std::vector<LevelResult>& results) {
  out << "| level | won | game seconds | seconds to spare | frames | note |\n"
      << "|---|---|---:|---:|---:|---|\n";
  char numbers[64];
  for (const LevelResult& r : results) {
    std::snprintf(numbers, sizeof numbers, "%.1f | %.1f | %ld", r.gameSeconds, r.secondsToSpare,
                  r.frames);
    out << "| " << r.scene << " | " << (r.won ? "yes" : "no") << " | " << numbers << " | " << r.note
        << " |\n";
  }
}

}  // namespace bot
