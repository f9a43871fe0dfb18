/*
 * Escapes each log line, prints it to stderr unless muted, and keeps it in a fixed ring where a
 * new line replaces the oldest. Log::write escapes before either output, so both get the same
 * text, though only stderr shows the level prefix. recent unrolls the ring into a copy, which
 * contains then searches.
 */
#include "engine/core/log.hpp"

#include <algorithm>
#include <array>
#include <iostream>

namespace cb {
namespace {

// next is the slot to be written next and count the number of kept lines. Clearing resets only
// these two; old text stays in lines but is no longer reached.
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

// Bytes of the UTF-8 character that starts at `at`, or 0 when none does (a stray or
// overlong byte, a surrogate, a sequence cut short).
std::size_t utf8Length(std::string_view s, std::size_t at) {
  // Past the end this gives 0, which fails the range checks below, so a sequence cut short is
  // refused without reading beyond the view.
  const auto byte = [&](std::size_t i) {
    return at + i < s.size() ? static_cast<unsigned char>(s[at + i]) : 0u;
  };
  const unsigned lead = byte(0);
  std::size_t length = 0;
  unsigned low = 0x80, high = 0xbf;  // the range of the second byte
  if (lead < 0x80) return 1;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    // After e0 a second byte below a0 would be overlong, and after ed one above 9f a surrogate.
    // The f0 and f4 limits likewise shut out overlong forms and values above U+10FFFF.
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  return length;
}

void appendHex(std::string& out, const char* prefix, unsigned value, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += prefix;
  // Highest digit first: 0x1b with two digits takes shift 4 for '1', then shift 0 for 'b'.
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 15];
}

}  // namespace

std::string printable(std::string_view input, std::size_t limit) {
  std::string out;
  out.reserve(std::min(input.size(), limit) + 24);
  std::string piece;
  std::size_t at = 0;
  while (at < input.size()) {
    const auto c = static_cast<unsigned char>(input[at]);
    const std::size_t length = utf8Length(input, at);
    piece.clear();
    if (c == '\n') {
      piece = "\\n";
    } else if (c == '\t') {
      piece = "\\t";
    } else if (c == '\r') {
      piece = "\\r";
    } else if (c < 0x20 || c == 0x7f || length == 0) {
      appendHex(piece, "\\x", c, 2);
    } else if (c == 0xc2 && static_cast<unsigned char>(input[at + 1]) < 0xa0) {
      // C1 controls: some terminals take U+009B for the start of an escape sequence.
      appendHex(piece, "\\u00", static_cast<unsigned char>(input[at + 1]), 2);
    } else {
      piece = input.substr(at, length);
    }
    // A piece goes in whole or not at all, so the cut never splits a character or an escape. The
    // limit counts escaped bytes, and the closing note comes on top of it.
    if (out.size() + piece.size() > limit) break;
    out += piece;
    // An invalid byte is passed alone, so decoding picks up again at the very next byte.
    at += length == 0 ? 1 : length;
  }
  if (at < input.size()) out += detail::concat("... (", input.size(), " bytes)");
  return out;
}

void Log::write(LogLevel level, std::string_view text) {
  Ring& r = ring();
  std::string line = printable(text, kLineLimit);
  if (!r.quiet) std::cerr << prefix(level) << line << '\n';
  r.lines[r.next] = LogLine{level, std::move(line)};
  r.next = (r.next + 1) % kRingSize;
  r.count = std::min(r.count + 1, kRingSize);
}

std::vector<LogLine> Log::recent() {
  const Ring& r = ring();
  std::vector<LogLine> out;
  out.reserve(r.count);
  // Adding kRingSize first keeps the unsigned subtraction from wrapping. With next 3, a count of 3
  // starts at 0, and a full ring of 512 starts at 3, its oldest line.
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
