/*
 * Writes a run to a file while it is played. start() writes the opening line and sets a listener
 * on the world's input; from then on device events, changes of screen size and periodic hashes
 * become one line each. An open out_ means that recording is on, and finish() ends it.
 */
#include "engine/headless/replay_recorder.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/world.hpp"
#include "engine/headless/state_hash.hpp"
#include "engine/ui/ui_system.hpp"

namespace cb {

ReplayRecorder::~ReplayRecorder() { finish(); }

bool ReplayRecorder::start(const std::string& path, std::string_view scene, float frameTime,
                           std::string& error) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = path + ": cannot be written";
    return false;
  }
  Replay replay;
  replay.frameTime = frameTime;
  replay.screen = screen_ = world_.service<UiSystem>().screenSize();
  // The same seed goes to the world and into the opening line, so that a replay draws the same
  // random numbers.
  replay.seed = std::random_device{}();
  world_.random().seed(replay.seed);
  replay.scene = scene;
  replay.store = world_.store().entries();
  out_ << replay.startLine() << '\n';
  // Frames in a second, rounded: 1/60 s gives 60. A frame time of 5 s would round to 0, so it is
  // raised to 1, because frameEnd() divides by it.
  framesPerHash_ = std::max(1L, std::lround(1.0 / frameTime));
  world_.input().setListener([this](const DeviceEvent& e) { deviceEvent(e); });
  return static_cast<bool>(out_.flush());
}

void ReplayRecorder::finish() {
  if (!out_.is_open()) return;
  // The listener holds `this`, so it must be gone before the recorder is. A second call returns
  // above, as the file is closed by then.
  world_.input().setListener(nullptr);
  write({world_.time().frameCount(), Replay::End{}});
  out_.close();
}

void ReplayRecorder::input(World& world) {
  const Vec2 screen = world.service<UiSystem>().screenSize();
  if (!out_.is_open() || (screen.x == screen_.x && screen.y == screen_.y)) return;
  screen_ = screen;
  write({world.time().frameCount(), Replay::Screen{screen}});
}

void ReplayRecorder::frameEnd(World& world) {
  const long frame = world.time().frameCount();
  if (out_.is_open() && frame % framesPerHash_ == 0) write({frame, Replay::Hash{stateHash(world)}});
}

void ReplayRecorder::deviceEvent(const DeviceEvent& event) {
  // Written between frames: the event is the next frame's.
  const long frame = world_.time().frameCount() + 1;
  std::visit(
      [&](const auto& e) {
        if constexpr (std::is_same_v<std::decay_t<decltype(e)>, AxisEvent>) {
          auto last = std::ranges::find(axes_, e.axis, &Replay::Axis::name);
          if (last != axes_.end() && last->value == e.value) return;
          // A new axis goes in as 0 but is still written below, even if its value is 0, because
          // the early return needs an entry that already exists.
          if (last == axes_.end()) last = axes_.insert(axes_.end(), {std::string(e.axis), 0});
          last->value = e.value;
          write({frame, *last});
        } else {
          write({frame, e});
        }
      },
      event);
}

void ReplayRecorder::write(const Replay::Record& record) {
  // Line by line to the disk, so that a run that crashes leaves a replay of its crash.
  out_ << Replay::recordLine(record) << std::endl;
}

}  // namespace cb
