#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

/// The debug log: every line goes to stderr and into a ring kept for tests and the inspector.
/// No line carries a control character or a byte that is not UTF-8 to the terminal.
class Log {
 public:
  static constexpr std::size_t kRingSize = 512;
  /// Bytes of outside input a line shows, and of a whole line.
  static constexpr std::size_t kInputLimit = 200;
  static constexpr std::size_t kLineLimit = 2000;

  static void write(LogLevel level, std::string_view text);

  /// The kept lines, oldest first.
  static std::vector<LogLine> recent();
  static void clearRecent();
  /// Whether any kept line of this level contains `fragment`.
  static bool contains(LogLevel level, std::string_view fragment);
  /// Mutes stderr (the ring still fills): tests that provoke errors on purpose use it.
  static void setQuiet(bool quiet);
};

/// Outside input (a file's text, a name read from a file, a command-line word, a script line)
/// as a log line may quote it: control characters, escape sequences and bytes that are not
/// UTF-8 shown escaped (\n, \x1b, \u009b), cut after `limit` bytes with the full length said.
std::string printable(std::string_view input, std::size_t limit = Log::kInputLimit);

namespace detail {
template <class... Parts>
std::string concat(const Parts&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}
}  // namespace detail

template <class... Parts>
void logInfo(const Parts&... parts) {
  Log::write(LogLevel::Info, detail::concat(parts...));
}
template <class... Parts>
void logWarning(const Parts&... parts) {
  Log::write(LogLevel::Warning, detail::concat(parts...));
}
template <class... Parts>
void logError(const Parts&... parts) {
  Log::write(LogLevel::Error, detail::concat(parts...));
}

}  // namespace cb
