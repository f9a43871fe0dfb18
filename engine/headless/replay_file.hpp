#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/input.hpp"
#include "engine/core/math.hpp"
#include "engine/core/progress_store.hpp"

namespace cb {

/// A recorded run, as `citybus --record` writes it and `--replay` reads it: one JSON object a
/// line. The first says how the run began (frame time, screen, seed of chance, scene, every
/// value of the store); each following line is one record of the frame it names.
struct Replay {
  static constexpr int kVersion = 1;

  /// A controller's axis, with a name of its own.
  struct Axis {
    std::string name;
    float value;
  };
  struct Screen {
    Vec2 size;
  };
  /// The state hash after the frame.
  struct Hash {
    std::uint64_t value;
  };
  /// The last frame of the run.
  struct End {};
  struct Record {
    long frame;
    std::variant<KeyEvent, PointerEvent, Axis, FocusLost, Screen, Hash, End> what;
  };

  float frameTime = 1.0f / 60;
  Vec2 screen;
  std::uint32_t seed = 0;
  std::string scene;
  std::vector<std::pair<std::string, ProgressStore::Value>> store;
  /// In frame order; input records of a frame come before it runs, its hash after.
  std::vector<Record> records;

  /// The first line of a replay file.
  std::string startLine() const;
  static std::string recordLine(const Record& record);
  /// Reads a whole file; on a line that does not fit returns nothing and sets `error` to one
  /// line naming the file and line.
  static std::optional<Replay> load(const std::string& path, std::string& error);
  static std::optional<Replay> parse(std::string_view text, std::string_view fileName,
                                     std::string& error);
};

}  // namespace cb
