#pragma once

#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace cbtest {

/// Error lines logged since the last cb::Log::clearRecent().
inline std::vector<std::string> errorLines() {
  std::vector<std::string> out;
  for (const cb::LogLine& l : cb::Log::recent())
    if (l.level == cb::LogLevel::Error) out.push_back(l.text);
  return out;
}

}  // namespace cbtest
