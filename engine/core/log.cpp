#include "engine/core/log.hpp"

#include <array>
#include <iostream>

namespace cb {
namespace {

struct Ring {
  std::array<LogLine, Log::kRingSize> lines;
  std::size_t next = 0;
  std::size_t count = 0;
  bool quiet = false;
};

Ring& ring() {
  static Ring r;
  return r;
}

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info: ";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

void Log::write(LogLevel level, std::string_view text) {
  Ring& r = ring();
  if (!r.quiet) std::cerr << prefix(level) << text << '\n';
  r.lines[r.next] = LogLine{level, std::string(text)};
  r.next = (r.next + 1) % kRingSize;
  r.count = std::min(r.count + 1, kRingSize);
}

std::vector<LogLine> Log::recent() {
  const Ring& r = ring();
  std::vector<LogLine> out;
  out.reserve(r.count);
  const std::size_t first = (r.next + kRingSize - r.count) % kRingSize;
  for (std::size_t i = 0; i < r.count; ++i) out.push_back(r.lines[(first + i) % kRingSize]);
  return out;
}

void Log::clearRecent() {
  ring().count = 0;
  ring().next = 0;
}

bool Log::contains(LogLevel level, std::string_view fragment) {
  for (const LogLine& line : recent())
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

void Log::setQuiet(bool quiet) { ring().quiet = quiet; }

}  // namespace cb
