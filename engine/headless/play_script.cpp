/*
 * Turns the text of a play script into a list of typed commands, or into one error message naming
 * the file and line. load reads the file and hands its text to parse, which splits a line into
 * words and passes them to read; read finds the verb in a table and calls its reader. A reader
 * checks the words and fills a Command, returning an empty string on success or else the reason
 * for refusing. The first bad line ends the parse, so a caller never gets part of a script.
 */
#include "engine/headless/play_script.hpp"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/regular_file.hpp"
#include "engine/headless/script_words.hpp"

namespace cb {
namespace {

using namespace script;
using Words = std::vector<std::string>;

// A number in full (no trailing letters, no "nan" or "inf"), else nothing.
std::optional<double> finiteNumber(const std::string& word) {
  double value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12px" gives 12 with stop at the p
  // and is refused. It does accept "inf" and "nan", hence the isfinite test.
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long> wholeNumber(const std::string& word, long min, long max) {
  long value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  if (error != std::errc() || stop != end || value < min || value > max) return std::nullopt;
  return value;
}

std::optional<double> seconds(const std::string& word) {
  const auto s = finiteNumber(word);
  return s && *s >= 0 && *s <= kMaxWaitSeconds ? s : std::nullopt;
}

// The reader of each command fills `out` from the line's words, or says why it cannot.
using Reader = std::string (*)(const Words& w, Command& out);

// kFingers itself is kTapFinger, the finger kept for taps, so the highest number a script may name
// is one less.
std::string fingerProblem(const std::string& verb, const std::string& word) {
  return detail::concat(verb, ": a finger is a whole number from 0 to ", kFingers - 1, ", not '",
                        printable(word), "'");
}

// Serves press and drag: both structs hold a finger and a point in the same order, so one brace
// list fills either. w[0] is the verb as typed, which puts the right name in the messages.
template <class Pointer>
std::string pointer(const Words& w, Command& out) {
  if (w.size() != 4) return w[0] + " takes a finger, x and y";
  const auto finger = wholeNumber(w[1], 0, kFingers - 1);
  if (!finger) return fingerProblem(w[0], w[1]);
  const auto x = finiteNumber(w[2]), y = finiteNumber(w[3]);
  if (!x || !y || std::fabs(*x) > 1e6 || std::fabs(*y) > 1e6)
    return w[0] + ": x and y are pixels from -1000000 to 1000000";
  out = Pointer{static_cast<int>(*finger), {static_cast<float>(*x), static_cast<float>(*y)}};
  return {};
}

std::string release(const Words& w, Command& out) {
  if (w.size() != 2) return "release takes a finger";
  const auto finger = wholeNumber(w[1], 0, kFingers - 1);
  if (!finger) return fingerProblem(w[0], w[1]);
  out = Release{static_cast<int>(*finger)};
  return {};
}

std::string tap(const Words& w, Command& out) {
  if (w.size() != 2) return "tap takes a widget path";
  out = Tap{w[1]};
  return {};
}

std::string key(const Words& w, Command& out) {
  const auto k = w.size() == 2 ? keyByName(w[1]) : std::nullopt;
  if (!k) return "key takes a key name";
  out = PressKey{*k};
  return {};
}

std::string hold(const Words& w, Command& out) {
  const auto k = w.size() == 3 ? keyByName(w[1]) : std::nullopt;
  const auto s = w.size() == 3 ? seconds(w[2]) : std::nullopt;
  if (!k || !s)
    return detail::concat("hold takes a key name and seconds (0 to ", kMaxWaitSeconds, ")");
  out = HoldKey{*k, *s};
  return {};
}

// The two forms are told apart by word count: "wait 2.5" gives 2.5 seconds, "wait 10 frames" gives
// 10 frames. "wait 2.5 frames" and "wait 5000" fall through to the message, the first for not
// being whole, the second for passing 3600.
std::string wait(const Words& w, Command& out) {
  if (w.size() == 2)
    if (const auto s = seconds(w[1])) {
      out = WaitSeconds{*s};
      return {};
    }
  if (w.size() == 3 && w[2] == "frames")
    if (const auto frames = wholeNumber(w[1], 0, kMaxWaitFrames)) {
      out = WaitFrames{*frames};
      return {};
    }
  return detail::concat("wait takes seconds (0 to ", kMaxWaitSeconds, "), or a whole number (0 to ",
                        kMaxWaitFrames, ") and 'frames'");
}

std::string timeScale(const Words& w, Command& out) {
  const auto scale = w.size() == 2 ? finiteNumber(w[1]) : std::nullopt;
  if (!scale || *scale < 0 || *scale > kMaxTimeScale)
    return detail::concat("timescale takes a number from 0 to ", kMaxTimeScale);
  out = SetTimeScale{static_cast<float>(*scale)};
  return {};
}

// In the expect readers w[0] is "expect" and w[1] the second half of the verb, so arguments begin
// at w[2] and the word counts include both.
std::string expectScene(const Words& w, Command& out) {
  if (w.size() != 3) return "expect scene takes a scene name";
  out = ExpectScene{w[2]};
  return {};
}

template <bool Shown>
std::string expectShown(const Words& w, Command& out) {
  if (w.size() != 3) return "expect " + w[1] + " takes an object path";
  out = ExpectShown{w[2], Shown};
  return {};
}

std::string expectText(const Words& w, Command& out) {
  if (w.size() != 4) return "expect text takes a path and a text";
  out = ExpectText{w[2], w[3]};
  return {};
}

std::optional<Comparison> comparisonOf(const std::string& word) {
  static constexpr std::pair<std::string_view, Comparison> kNames[] = {
      {"=", Comparison::Equal},   {"!=", Comparison::NotEqual},
      {"<", Comparison::Less},    {"<=", Comparison::LessOrEqual},
      {">", Comparison::Greater}, {">=", Comparison::GreaterOrEqual}};
  for (const auto& [name, comparison] : kNames)
    if (name == word) return comparison;
  return std::nullopt;
}

// "expect store int Score = 500" is six words: the type in w[2], the key in w[3], the comparison
// in w[4] and the value in w[5]. The type word decides which alternative of the variant holds the
// value.
std::string expectStore(const Words& w, Command& out) {
  if (w.size() != 6) return "expect store takes: int|float|string key comparison value";
  const std::string& type = w[2];
  const auto comparison = comparisonOf(w[4]);
  if (!comparison) return "expect store: unknown comparison '" + printable(w[4]) + "'";
  ExpectStore expect{w[3], *comparison, 0};
  if (type == "int") {
    const auto v = wholeNumber(w[5], INT_MIN, INT_MAX);
    if (!v) return "expect store: the value is not a whole number";
    expect.value = static_cast<int>(*v);
  } else if (type == "float") {
    const auto v = finiteNumber(w[5]);
    // Casting a double beyond float's range is undefined, so a value such as 1e39, finite as a
    // double, is refused before the cast.
    if (!v || std::fabs(*v) > FLT_MAX) return "expect store: the value is not a number";
    expect.value = static_cast<float>(*v);
  } else if (type == "string") {
    if (*comparison != Comparison::Equal && *comparison != Comparison::NotEqual)
      return "expect store string compares with = or !=";
    expect.value = w[5];
  } else {
    return "expect store: the type is int, float or string";
  }
  out = std::move(expect);
  return {};
}

std::string expectTimeScale(const Words& w, Command& out) {
  const auto comparison = w.size() == 4 ? comparisonOf(w[2]) : std::nullopt;
  const auto value = w.size() == 4 ? finiteNumber(w[3]) : std::nullopt;
  if (!comparison || !value || std::fabs(*value) > FLT_MAX)
    return "expect timescale takes: comparison value";
  out = ExpectTimeScale{*comparison, static_cast<float>(*value)};
  return {};
}

struct Verb {
  std::string_view name;
  Reader read;
};

// A name with a space is an expect form. Names are distinct and compared whole, so their order
// does not matter. A new expect form also belongs in the list spelled out in read's message.
constexpr Verb kVerbs[] = {
    {"tap", tap},
    {"press", pointer<Press>},
    {"drag", pointer<Drag>},
    {"release", release},
    {"key", key},
    {"hold", hold},
    {"wait", wait},
    {"timescale", timeScale},
    {"expect scene", expectScene},
    {"expect shown", expectShown<true>},
    {"expect hidden", expectShown<false>},
    {"expect text", expectText},
    {"expect store", expectStore},
    {"expect timescale", expectTimeScale},
};

std::string read(const Words& w, Command& out) {
  // A quoted word may hold a space, so only two words name a two-word verb.
  const bool twoWords = w[0] == "expect" && w.size() > 1;
  const std::string name = twoWords ? "expect " + w[1] : w[0];
  // The quoted single word "expect scene" equals a table name but has twoWords false, so the
  // second test turns it away before a reader looks for w[1].
  for (const Verb& verb : kVerbs)
    if (verb.name == name && twoWords == (verb.name.find(' ') != std::string_view::npos))
      return verb.read(w, out);
  if (w[0] == "expect") return "expect takes scene, store, shown, hidden, text or timescale";
  return "unknown command '" + printable(w[0]) + "'";
}

}  // namespace

std::optional<PlayScript> PlayScript::parse(std::string_view text, std::string_view fileName,
                                            std::string& error) {
  PlayScript script;
  script.fileName_ = fileName;
  int number = 0;
  for (std::size_t start = 0; start < text.size();) {
    // Without a final newline find gives npos, which min turns into the end of the text; start
    // then passes that end and the loop stops.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    // Skipped lines count too, so the number agrees with the one an editor shows.
    ++number;
    std::string problem;
    const Words words = splitWords(raw, problem);
    // A line that failed to split is not skipped, even with no words: its problem is reported
    // below. read therefore gets at least one word.
    if (problem.empty() && words.empty()) continue;
    Command command;
    if (problem.empty()) problem = read(words, command);
    if (!problem.empty()) {
      error = detail::concat(printable(fileName), ':', number, ": ", problem);
      return std::nullopt;
    }
    script.lines_.push_back({number, std::string(raw), std::move(command)});
  }
  return script;
}

std::optional<PlayScript> PlayScript::load(const std::string& path, std::string& error) {
  const FileText file = readRegularFile(path, kMaxFileBytes);
  if (!file.found || !file.problem.empty()) {
    error = detail::concat("cannot read the play script ", printable(path), " (",
                           file.found ? file.problem : "no such file", ")");
    return std::nullopt;
  }
  return parse(file.text, path, error);
}

}  // namespace cb
