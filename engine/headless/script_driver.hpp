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
  // Each carries out one command: its input and frames, or its expectation. Each returns why
  // it failed, empty when it passed.
  std::string play(const script::Tap& c);
  std::string play(const script::Press& c);
  std::string play(const script::Drag& c);
  std::string play(const script::Release& c);
  std::string play(const script::PressKey& c);
  std::string play(const script::HoldKey& c);
  std::string play(const script::WaitSeconds& c);
  std::string play(const script::WaitFrames& c);
  std::string play(const script::SetTimeScale& c);
  std::string play(const script::ExpectScene& c);
  std::string play(const script::ExpectShown& c);
  std::string play(const script::ExpectText& c);
  std::string play(const script::ExpectStore& c);
  std::string play(const script::ExpectTimeScale& c);

  World& world_;
  float frameTime_;
  std::string failure_;
};

}  // namespace cb
