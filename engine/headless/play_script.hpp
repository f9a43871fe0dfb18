#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

/// One line of a play script, already split into words ("quoted words" keep their blanks).
struct ScriptLine {
  int number = 0;
  std::string text;
  std::vector<std::string> words;
};

/// A play script: a small text file that drives a headless game.
///
///   # comment
///   tap Canvas/Menu/Play            press and release at the centre of a widget
///   press 1 640 360                 pointer 1 goes down at x y (pixels, 1280x720 reference)
///   drag 1 700 360                  pointer 1 moves
///   release 1                       pointer 1 goes up where it is
///   key Space                       press and release a key
///   hold Up 2.5                     hold a key for seconds
///   wait 2.5 | wait 10 frames       let the game run
///   expect scene MainMenu
///   expect store int Score = 500        (=, !=, <, <=, >, >= for int and float)
///   expect store float Speed > 3
///   expect store string Name = "citybus"
///   expect shown Canvas/Panel  |  expect hidden Canvas/Panel
///   expect text Canvas/Panel/Title "Level Complete"
///   expect timescale = 0.2              (the engine's time scale; any comparison)
class PlayScript {
 public:
  /// Parses a script; on a line that does not fit, returns nothing and sets `error` to one
  /// line naming the file and line.
  static std::optional<PlayScript> parse(std::string_view text, std::string_view fileName,
                                         std::string& error);
  static std::optional<PlayScript> load(const std::string& path, std::string& error);

  const std::vector<ScriptLine>& lines() const { return lines_; }
  const std::string& fileName() const { return fileName_; }

 private:
  std::string fileName_;
  std::vector<ScriptLine> lines_;
};

}  // namespace cb
