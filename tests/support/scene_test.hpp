#pragma once

// The fixture of every test that plays scenes: include "scene_test.hpp".

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/headless/script_driver.hpp"
#include "engine/io/build_list.hpp"
#include "error_lines.hpp"
#include "game/services/services.hpp"

namespace cbtest {

inline const std::filesystem::path kContent = CITYBUS_CONTENT_DIR;
/// The play scripts of tests/play.
inline const std::filesystem::path kPlayScripts = kContent.parent_path() / "tests" / "play";

/// Scenes played headless as the game boots them: the game's build list (or that of another
/// content folder, after useContent), its services, a save in memory, and a script driver with
/// the game's fixed frame time.
class SceneTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  SceneTest() {
    cb::Log::clearRecent();
    useContent(kContent);
    game::startServices(world, kContent);
  }

  /// Plays the scenes of another content folder; the services keep the game's.
  void useContent(const std::filesystem::path& dir) { cb::useContent(world, dir); }
  /// Adds a scene file of the test's own to the build list, after the game's scenes.
  void addScene(std::string name, const std::filesystem::path& file) {
    std::vector<cb::SceneEntry> list = world.scenes().buildList();
    list.push_back({std::move(name), file.string()});
    world.scenes().setBuildList(std::move(list));
  }
  /// Asks for a scene and plays the frame on which it takes over; whether it did.
  [[nodiscard]] bool load(std::string_view scene) {
    if (!world.scenes().loadScene(scene)) return false;
    driver.advanceFrames(1);
    return world.scenes().activeSceneName() == scene;
  }
  /// Plays a script written in the test; one that does not parse or stops fails the test.
  void play(std::string_view text, const std::string& name = "test.txt") {
    std::string error;
    const auto script = cb::PlayScript::parse(text, name, error);
    ASSERT_TRUE(script) << error;
    EXPECT_TRUE(driver.run(*script)) << driver.failure();
  }
  /// The same for a script of tests/play.
  void playFile(const std::string& name) {
    std::string error;
    const auto script = cb::PlayScript::load((kPlayScripts / name).string(), error);
    ASSERT_TRUE(script) << error;
    EXPECT_TRUE(driver.run(*script)) << driver.failure();
  }
  /// The object at `path` in the scene being played; a missing one fails the test.
  cb::Object& at(std::string_view path) {
    cb::Object* o = world.scene().findPath(path);
    if (!o) ADD_FAILURE() << "no object at " << path;
    return o ? *o : world.scene().createObject("missing " + std::string(path));
  }
  cb::World world;
  cb::ScriptDriver driver{world, kFrame};
};

}  // namespace cbtest
