#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/input.hpp"
#include "engine/core/math.hpp"

namespace cb {

/// The commands of a play script, each read from one line when the script is parsed.
namespace script {

/// Fingers a script moves by number; a tap uses a finger of its own, kTapFinger.
constexpr int kFingers = Input::kMaxPointers - 1;
constexpr int kTapFinger = Input::kMaxPointers - 1;
/// The longest wait or hold, in seconds, and in frames.
constexpr double kMaxWaitSeconds = 3600;
constexpr long kMaxWaitFrames = 216000;
constexpr float kMaxTimeScale = 100;

struct Tap {
  std::string path;
};
struct Press {
  int finger;
  Vec2 at;
};
struct Drag {
  int finger;
  Vec2 at;
};
struct Release {
  int finger;
};
struct PressKey {
  Key key;
};
struct HoldKey {
  Key key;
  double seconds;
};
struct WaitSeconds {
  double seconds;
};
struct WaitFrames {
  long frames;
};
struct SetTimeScale {
  float scale;
};
struct ExpectScene {
  std::string name;
};
struct ExpectShown {
  std::string path;
  bool shown;
};
struct ExpectText {
  std::string path;
  std::string text;
};
enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
struct ExpectStore {
  std::string key;
  Comparison comparison;
  std::variant<int, float, std::string> value;
};

struct ExpectTimeScale {
  Comparison comparison;
  float value;
};

using Command =
    std::variant<Tap, Press, Drag, Release, PressKey, HoldKey, WaitSeconds, WaitFrames,
                 SetTimeScale, ExpectScene, ExpectShown, ExpectText, ExpectStore, ExpectTimeScale>;

}  // namespace script

/// One line of a play script: where it stands, as written, and what it asks for.
struct ScriptLine {
  int number = 0;
  std::string text;
  script::Command command;
};

/// A play script: a small text file that drives a headless game.
///
///   # comment
///   tap Canvas/Menu/Play            press and release at the centre of a widget
///   press 1 640 360                 finger 1 (0 to 8) goes down at x y (1280x720 pixels)
///   drag 1 700 360                  finger 1 moves
///   release 1                       finger 1 goes up where it is
///   key Space                       press and release a key
///   hold Up 2.5                     hold a key for seconds
///   wait 2.5 | wait 10 frames       let the game run
///   timescale 0                     set the time scale (0 pauses the game clock)
///   expect scene MainMenu
///   expect store int Score = 500        (=, !=, <, <=, >, >= for int and float)
///   expect store float Speed > 3
///   expect store string Name = "citybus"
///   expect shown Canvas/Panel  |  expect hidden Canvas/Panel
///   expect text Canvas/Panel/Title "Level Complete"
///   expect timescale = 0.2              (the engine's time scale; any comparison)
class PlayScript {
 public:
  /// Scripts are a few kilobytes; a larger file is refused.
  static constexpr std::size_t kMaxFileBytes = 1 << 20;

  /// Parses a script; on a line that cannot run, returns nothing and sets `error` to one line
  /// naming the file and line.
  static std::optional<PlayScript> parse(std::string_view text, std::string_view fileName,
                                         std::string& error);
  /// Reads a regular file of at most kMaxFileBytes and parses it.
  static std::optional<PlayScript> load(const std::string& path, std::string& error);

  const std::vector<ScriptLine>& lines() const { return lines_; }
  const std::string& fileName() const { return fileName_; }

 private:
  std::string fileName_;
  std::vector<ScriptLine> lines_;
};

}  // namespace cb
