#pragma once

#include <string>

#include "engine/headless/play_script.hpp"

namespace cb {

class World;

/// Plays a script against a world, advancing it frame by frame with a fixed frame time. The
/// headless runner and the scene tests share it.
class ScriptDriver {
 public:
  ScriptDriver(World& world, float frameTime) : world_(world), frameTime_(frameTime) {}

  /// Runs every line in order. Stops at the first failed expectation (or a tap on a widget
  /// that is not there) and returns false; failure() then holds "file:line: text: reason".
  bool run(const PlayScript& script);
  const std::string& failure() const { return failure_; }

  void advanceFrames(long frames);
  /// Real seconds, so that waits also pass while the game is paused.
  void advanceSeconds(double seconds);

 private:
  /// Carries out one line: its input and frames, or its expectation. Returns why it failed,
  /// empty when it passed.
  std::string play(const ScriptLine& line);
  std::string tap(const std::string& path);

  World& world_;
  float frameTime_;
  std::string failure_;
};

}  // namespace cb
