// Scene files from outside: whatever the bytes, the loader builds the scene or refuses it with
// one line, and the scene is left as it was.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/io/scene_file.hpp"

namespace {

std::size_t errorLines() {
  std::size_t n = 0;
  for (const cb::LogLine& line : cb::Log::recent()) n += line.level == cb::LogLevel::Error;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static cb::World& world = []() -> cb::World& {
    cb::Log::setQuiet(true);
    return *new cb::World;
  }();
  cb::Log::clearRecent();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  cb::Scene scene(world, "Fuzz", 0);
  const bool built = cb::loadSceneText(text, "fuzz.json", scene, CITYBUS_CONTENT_DIR);
  // A refused file leaves nothing behind and says why in one line.
  if (!built && (scene.objectCount() != 0 || errorLines() != 1)) std::abort();
  return 0;
}
