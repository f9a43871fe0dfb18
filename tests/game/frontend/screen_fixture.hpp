#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/frontend/loading_bar.hpp"
#include "game/state/scene_names.hpp"

namespace frontend_test {

inline constexpr float kFrame = 1.0f / 60;

/// A world whose build list holds the game's scenes as empty stand-ins, with the click sound
/// in the scene being played, a save folder of its own that survives restart(), and a clock
/// that tells when the scene changed.
class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() : folder_(std::filesystem::path(::testing::TempDir()) / uniqueName()) {
    std::filesystem::remove_all(folder_);
    restart();
  }
  ~ScreenTest() override {
    world_.reset();
    std::filesystem::remove_all(folder_);
  }

  cb::World& world() { return *world_; }
  cb::ProgressStore& store() { return world_->store(); }

  /// A new process: the store is written out and read back by a fresh world.
  void restart() {
    if (world_) world_->store().flush();
    world_.reset();
    world_ = std::make_unique<cb::World>();
    world_->store().open(folder_);
    std::vector<cb::SceneEntry> scenes;
    for (const char* name : {"Boot", "Splash", "MainMenu", "ModeSelection", "LevelSelection",
                             "Environment Selection", "BusSelection", "CityStuntMode"})
      scenes.push_back({name, ""});
    for (int level = 1; level <= game::scenes::kLevelCount; ++level)
      scenes.push_back({game::scenes::level(level), ""});
    world_->scenes().setBuildList(std::move(scenes));
    world_->scenes().setBuilder([](const cb::SceneEntry&, cb::Scene&) { return true; });
    auto& click = object("buttonclick").addComponent<cb::AudioSource>();
    click.clip = "click";
    click.playOnAwake = false;
    click_ = &click;
  }

  /// Whether the click sound played since the last ask.
  bool clicked() {
    const bool playing = click_->isPlaying();
    click_->stop();
    return playing;
  }

  cb::Object& object(const std::string& name, cb::Object* parent = nullptr) {
    return world_->scene().createObject(name, parent);
  }
  cb::Object& hidden(const std::string& name, cb::Object* parent = nullptr) {
    cb::Object& o = object(name, parent);
    o.setActive(false);
    return o;
  }
  cb::Text& text(const std::string& name) { return object(name).addComponent<cb::Text>(); }
  /// The loading bar's three widgets, under `panel`.
  void wireLoadingBar(game::LoadingBarScreen& screen, cb::Object* panel = nullptr) {
    cb::Object& bar = object("Bar", panel);
    bar.addComponent<cb::Image>();
    screen.LoadingBar = &bar;
    cb::Object& percent = object("Percent", panel);
    percent.addComponent<cb::Text>();
    screen.TextIndicator = &percent;
    screen.TextLoading = &object("Caption", panel);
  }

  /// Runs frames for `seconds` of game time.
  void advance(float seconds) {
    for (float t = 0; t < seconds - kFrame / 2; t += kFrame) world_->frame(kFrame);
  }
  /// Runs frames until the scene is another, for at most `limit` seconds; the seconds it took,
  /// or a negative number when it did not change.
  float secondsToSceneChange(float limit = 30) {
    const std::string from = world_->scenes().activeSceneName();
    for (float t = kFrame; t <= limit + kFrame / 2; t += kFrame) {
      world_->frame(kFrame);
      if (world_->scenes().activeSceneName() != from) return t;
    }
    return -1;
  }
  std::string sceneName() const { return world_->scenes().activeSceneName(); }
  int storedInt(std::string_view key, int fallback = 0) const {
    return world_->store().getInt(key, fallback);
  }

 private:
  static std::string uniqueName() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("frontend_") + test->test_suite_name() + "_" + test->name();
    for (char& c : name)
      if (c == '/') c = '_';
    return name;
  }
  std::filesystem::path folder_;
  std::unique_ptr<cb::World> world_;
  cb::AudioSource* click_ = nullptr;
};

/// A scene change that comes `seconds` after what started it, within a few frames: an
/// immediate load lands on the next frame, a background one a frame later.
inline void expectSceneChangeAfter(float measured, float seconds) {
  EXPECT_GE(measured, seconds) << "changed too early";
  EXPECT_LE(measured, seconds + 4 * kFrame) << "changed too late (negative: never)";
}

}  // namespace frontend_test
