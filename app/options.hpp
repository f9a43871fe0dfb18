#pragma once

#include <optional>
#include <string>
#include <vector>

namespace citybus {

enum class Mode { Window, Headless, Screenshot, Help };

// What the numbers of the command line may be.
constexpr double kMaxSeconds = 86400;
constexpr double kMaxAfter = 3600;
constexpr double kMinFrameTime = 0.0001;
constexpr double kMaxFrameTimeAsked = 60;  // frames are capped shorter; a longer one is a typo
constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;

struct Options {
  Mode mode = Mode::Window;
  std::string scene;    // empty: the first scene of the build
  double seconds = -1;  // headless: how long to play; < 0 until the script ends (or 10 s)
  std::string script;
  std::string dataDir;  // empty: the user's data folder
  float frameTime = 1.0f / 60.0f;
  std::string screenshot;  // the PNG to write
  float after = 2.0f;      // screenshot: seconds of play before the picture
  int width = 1280;
  int height = 720;
  std::string record;  // the replay file to write of this run
  std::string replay;  // the replay file to play back, headless
};

/// Parses the command line; on a mistake returns nothing and sets `error` to one line naming
/// the option. A frame time above the longest frame is capped, with a warning line.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
const char* usage();

}  // namespace citybus
