#pragma once

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/subsystem.hpp"
#include "engine/headless/replay_file.hpp"

namespace cb {

class World;

/// Writes a replay of the run as it is played (`citybus --record`): how it began, every device
/// event with the frame it comes in on, and the state hash at every second of play. A replay
/// matches only a run played with a fixed frame time.
class ReplayRecorder final : public Subsystem {
 public:
  explicit ReplayRecorder(World& world) : world_(world) {}
  ~ReplayRecorder() override;

  /// Before the first frame, with `scene` asked for: seeds the world's chance afresh and writes
  /// how the run begins. Returns false, with `error` set, when the file cannot be written.
  bool start(const std::string& path, std::string_view scene, float frameTime, std::string& error);
  /// Writes the end record and closes the file; the destructor does it too.
  void finish();

  /// Before the widgets, which read the screen's size.
  int order() const override { return -200; }
  void input(World& world) override;
  void frameEnd(World& world) override;

 private:
  void write(const Replay::Record& record);
  void deviceEvent(const DeviceEvent& event);

  World& world_;
  std::ofstream out_;
  long framesPerHash_ = 60;
  Vec2 screen_;
  // The last value written of each controller axis: controllers report every frame.
  std::vector<Replay::Axis> axes_;
};

}  // namespace cb
