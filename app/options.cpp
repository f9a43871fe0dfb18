#include "options.hpp"

#include <cstdio>
#include <cstdlib>

namespace citybus {
namespace {

bool toNumber(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size();
}

}  // namespace

const char* usage() {
  return "usage: citybus [options]\n"
         "  (no options)              play in a window\n"
         "  --headless                play without a window, frame by frame\n"
         "  --scene NAME              start in this scene instead of the first of the build\n"
         "  --seconds N               headless: play N seconds of game time\n"
         "  --script FILE             headless: follow a play script (taps, keys, waits, checks)\n"
         "  --frame-time S            headless: seconds per frame (default 1/60)\n"
         "  --screenshot FILE.png     render the scene without a display and save a picture\n"
         "  --after SECONDS           screenshot: play this long first (default 2)\n"
         "  --size WxH                window or screenshot size (default 1280x720)\n"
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
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    auto number = [&](double& out, double min) {
      std::string text;
      if (!value(text)) return false;
      if (!toNumber(text, out) || out < min) {
        error = a + " needs a number of at least " + std::to_string(min) + ", not '" + text + "'";
        return false;
      }
      return true;
    };
    double n = 0;
    if (a == "--help" || a == "-h") {
      o.mode = Mode::Help;
      return o;
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--seconds") {
      if (!number(o.seconds, 0)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--record") {
      if (!value(o.record)) return std::nullopt;
    } else if (a == "--replay") {
      if (!value(o.replay)) return std::nullopt;
    } else if (a == "--frame-time") {
      if (!number(n, 0.0001)) return std::nullopt;
      o.frameTime = static_cast<float>(n);
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--after") {
      if (!number(n, 0)) return std::nullopt;
      o.after = static_cast<float>(n);
    } else if (a == "--size") {
      std::string text;
      if (!value(text)) return std::nullopt;
      int used = 0;  // a size with anything after it ("1280x720px") is refused, not cut short
      if (std::sscanf(text.c_str(), "%dx%d%n", &o.width, &o.height, &used) != 2 ||
          used != static_cast<int>(text.size()) || o.width < 64 || o.height < 64 ||
          o.width > 8192 || o.height > 8192) {
        error = "--size takes WIDTHxHEIGHT, like 1280x720";
        return std::nullopt;
      }
    } else {
      error = "unknown option '" + a + "' (citybus --help lists them)";
      return std::nullopt;
    }
  }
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
