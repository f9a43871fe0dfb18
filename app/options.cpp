/*
 * Turns the command line into one Options value, or into an error line and no value. A single pass
 * over the arguments fills the fields, while two lambdas fetch an option's value from the argument
 * after it, move the index on and check ranges on the spot. Rules between options wait until the
 * loop is over, so the order of the arguments does not matter to them. The mode is settled last,
 * except that a request for help returns at once.
 */
#include "options.hpp"

#include <charconv>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace citybus {
namespace {

// The whole text as a number of type T (finite, for floating point); else nothing.
template <class T>
std::optional<T> numberIn(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  // from_chars skips no blanks and reports empty or out-of-range text as an error. It is content
  // to stop early, though: "10s" yields 10 with `stop` at the "s", so `stop` must have reached the
  // end.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  // from_chars reads "inf" and "nan" as numbers. A NaN would pass the range test in `seconds`,
  // since both of its comparisons come out false.
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

const char* usage() {
  return "usage: citybus [options]\n"
         "  (no options)              play in a window\n"
         "  --headless                play without a window, frame by frame\n"
         "  --scene NAME              start in this scene instead of the first of the build\n"
         "  --seconds N               headless: play N seconds (0 to 86400)\n"
         "  --script FILE             headless or screenshot: follow a play script first (taps,\n"
         "                            keys, waits, checks)\n"
         "  --frame-time S            headless: seconds per frame (default 1/60, at most 1/3)\n"
         "  --screenshot FILE.png     render the scene without a display and save a picture\n"
         "  --after SECONDS           screenshot: play this long, after the script, then draw\n"
         "                            (default 2, at most 3600)\n"
         "  --size WxH                window or screenshot size, 64 to 8192 (default 1280x720)\n"
         "  --data-dir DIR            keep the saved progress in DIR\n"
         "  --record FILE             write a replay of this run (window or headless; the frame\n"
         "                            time is fixed, --frame-time or 1/60)\n"
         "  --replay FILE             headless: play a replay back, checking its state hashes\n"
         "  --help                    show this list\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  bool headless = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like: `--scene --headless` asks for a scene called
    // "--headless". Raising `i` keeps the loop from reading the value as an option, and `a` still
    // names the option for error lines.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    auto seconds = [&](double& out, double min, double max) {
      std::string text;
      if (!value(text)) return false;
      const auto n = numberIn<double>(text);
      if (!n || *n < min || *n > max) {
        error = cb::detail::concat(a, " takes seconds from ", min, " to ", max, ", not '",
                                   cb::printable(text), "'");
        return false;
      }
      out = *n;
      return true;
    };
    double n = 0;
    // Nothing after this argument is read, so a later mistake does not hide the help; an earlier
    // one has already returned its error.
    if (a == "--help" || a == "-h") {
      o.mode = Mode::Help;
      return o;
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--seconds") {
      // The range starts at 0, so a negative `o.seconds` still means "not given" in the checks
      // after the loop.
      if (!seconds(o.seconds, 0, kMaxSeconds)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--record") {
      if (!value(o.record)) return std::nullopt;
    } else if (a == "--replay") {
      if (!value(o.replay)) return std::nullopt;
    } else if (a == "--frame-time") {
      if (!seconds(n, kMinFrameTime, kMaxFrameTimeAsked)) return std::nullopt;
      o.frameTime = static_cast<float>(std::min(n, double(cb::Time::kMaxFrameTime)));
      if (n > cb::Time::kMaxFrameTime)
        cb::logWarning("--frame-time ", n, " is longer than the longest frame; frames are ",
                       o.frameTime, " s");
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--after") {
      if (!seconds(n, 0, kMaxAfter)) return std::nullopt;
      o.after = static_cast<float>(n);
    } else if (a == "--size") {
      std::string text;
      if (!value(text)) return std::nullopt;
      // "1280x720px" or a width past the range of an int is refused, not cut short.
      const std::size_t x = text.find('x');
      // Without an "x", as in "1280", substr(0, npos) is the whole text and the width parses; the
      // missing height is what refuses it. In "1280x720x2" the height text is "720x2", which is no
      // whole number.
      const auto w = numberIn<int>(std::string_view(text).substr(0, x));
      const auto h = x == std::string::npos ? std::nullopt
                                            : numberIn<int>(std::string_view(text).substr(x + 1));
      if (!w || !h || *w < kMinSide || *h < kMinSide || *w > kMaxSide || *h > kMaxSide) {
        error = cb::detail::concat("--size takes WIDTHxHEIGHT from ", kMinSide, " to ", kMaxSide,
                                   ", like 1280x720, not '", cb::printable(text), "'");
        return std::nullopt;
      }
      o.width = *w;
      o.height = *h;
    } else {
      error = "unknown option '" + cb::printable(a) + "' (citybus --help lists them)";
      return std::nullopt;
    }
  }
  // The scene, the input and the length all come from the replay file, so options that would set
  // them are refused. A --screenshot beside --replay gets past this test and is caught by the rule
  // against --headless below.
  if (!o.replay.empty() &&
      (!headless || !o.script.empty() || !o.scene.empty() || !o.record.empty() || o.seconds >= 0)) {
    error = "--replay plays headless what its file holds: citybus --headless --replay FILE";
    return std::nullopt;
  }
  if (!o.record.empty() && !o.screenshot.empty()) {
    error = "--record goes with a window or --headless, not --screenshot";
    return std::nullopt;
  }
  if (!o.screenshot.empty() && headless) {
    error = "--screenshot and --headless do not go together";
    return std::nullopt;
  }
  if (!o.screenshot.empty() && o.seconds >= 0) {
    error = "--seconds goes with --headless; a screenshot plays --after seconds";
    return std::nullopt;
  }
  // A script beside --screenshot is accepted because this branch comes first. With neither
  // --screenshot nor --headless the mode stays Window, which does not take a script or a length,
  // so those are refused instead of being ignored.
  if (!o.screenshot.empty())
    o.mode = Mode::Screenshot;
  else if (headless)
    o.mode = Mode::Headless;
  else if (!o.script.empty() || o.seconds >= 0) {
    error = "--script and --seconds go with --headless";
    return std::nullopt;
  }
  return o;
}

}  // namespace citybus
