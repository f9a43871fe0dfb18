#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/world.hpp"

namespace bench {

/// A folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  explicit TempFolder(const std::string& purpose);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// The scenes a benchmark measures: the game's build list in build order, then the city every
/// level shares, with a bus (bench/scenes/city.json, named "City").
std::vector<std::string> measuredScenes();
/// Whether the scene is driven: a numbered level, free driving, the test drive or the city
/// above.
bool isDrivingScene(const std::string& scene);

/// A world started as the game starts one, on a fresh save of its own: the build list (and
/// the city above) built from their files, and the game's services. The log is kept off the
/// terminal while it lives.
class GameWorld {
 public:
  GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  /// Asks for the scene and runs the frame that builds and starts it; false if it failed.
  bool load(const std::string& scene, float frameTime = 1.0f / 60);
  /// Loads the scene and plays its first two seconds with the accelerator held down, as the
  /// frame benchmarks measure it from there on.
  bool startDriving(const std::string& scene);

 private:
  struct QuietLog {
    QuietLog();
    ~QuietLog();
  } quiet_;

 public:
  TempFolder save{"save"};
  cb::World world;
};

}  // namespace bench
