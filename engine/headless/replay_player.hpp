#pragma once

#include <cstddef>
#include <string>

#include "engine/core/subsystem.hpp"
#include "engine/headless/replay_file.hpp"

namespace cb {

class World;

/// Plays a replay back (`citybus --headless --replay`): sets the world up as the recording
/// began, gives each frame the device events it had, and compares the state hash wherever the
/// recording has one. Frames are run by the caller, each of the replay's frame time.
class ReplayPlayer final : public Subsystem {
 public:
  explicit ReplayPlayer(World& world) : world_(world) {}

  /// Before the first frame and before the services start: the store, chance and screen as
  /// the recording began, and the first frame's events. The caller then loads `replay.scene`.
  void start(Replay replay);
  const Replay& replay() const { return replay_; }

  /// Every frame of the recording has run.
  bool done() const;
  /// The frames the recording ran.
  long frames() const;
  /// Hashes that agreed so far.
  int matched() const { return matched_; }
  /// Empty while the hashes agree; else where they first parted, in one line.
  const std::string& parted() const { return parted_; }

  void frameEnd(World& world) override;

 private:
  /// Gives the input the records of `frame` that come before it runs.
  void feed(long frame);

  World& world_;
  Replay replay_;
  std::size_t next_ = 0;
  long lastMatch_ = 0;
  int matched_ = 0;
  std::string parted_;
};

}  // namespace cb
