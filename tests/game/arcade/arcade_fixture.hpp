#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/build_list.hpp"
#include "game/arcade/arcade_sound.hpp"
#include "game/arcade/car_selection.hpp"
#include "game/arcade/game_manager.hpp"
#include "game/arcade/main_menu_script.hpp"
#include "game/level/gameplay_script.hpp"
#include "game/stunt/stunt_fail_script.hpp"
#include "game/stunt/stunt_final_position.hpp"

namespace arcade_test {

inline constexpr float kFrame = 1.0f / 60;

/// The arcade's process-wide values as a fresh process has them.
inline void resetClassValues() {
  game::car_selection::counter = 0;
  game::car_selection::pressed = false;
  game::mainMenuScript::soundOn_off = true;
  game::audio_manager::value_volume = game::audio_manager::kSliderStart;
  game::game_manager::gameinstanse.reset();
  game::StuntFailScript::counter_for_stuntfail = 0;
  game::StuntFailScript::reset_position_after_counter = false;
  game::StuntFailScript::go = false;
  game::StuntFinalPosition::isOver = false;
  game::GameplayScript::instance.reset();
  game::GameplayScript::isGameStarted = false;
  game::GameplayScript::isGameComplete = false;
}

/// A world whose build list is the game's, each scene an empty stand-in, with the arcade's
/// click object: a sound that plays when it is shown.
struct ArcadeTest : ::testing::Test {
  cb::World world;
  cb::Object& clickObject = make("buttonclick");

  ArcadeTest() {
    resetClassValues();
    cb::Log::clearRecent();
    world.scenes().setBuildList(cb::loadBuildList(CITYBUS_CONTENT_DIR));
    world.scenes().setBuilder([](const cb::SceneEntry&, cb::Scene&) { return true; });
    auto& click = clickObject.addComponent<cb::AudioSource>();
    click.clip = "click";
  }
  ~ArcadeTest() override { resetClassValues(); }

  cb::Object& make(const std::string& name, bool shown = true, cb::Object* parent = nullptr) {
    cb::Object& o = world.scene().createObject(name, parent);
    o.setActive(shown);
    return o;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
  /// Whether the click played since the last ask.
  bool clicked() {
    auto* sound = clickObject.getComponent<cb::AudioSource>();
    const bool playing = sound->isPlaying();
    sound->stop();
    return playing;
  }
  std::string sceneName() { return world.scenes().activeSceneName(); }
  /// Frames until the scene is another, for at most `limit` seconds of real time; the seconds
  /// it took, or a negative number when it did not change.
  float secondsToSceneChange(float limit = 10) {
    const std::string from = sceneName();
    for (float t = kFrame; t <= limit + kFrame / 2; t += kFrame) {
      world.frame(kFrame);
      if (sceneName() != from) return t;
    }
    return -1;
  }
};

/// A change at once lands on the next frame.
inline void expectSceneChangeAfter(float measured, float seconds) {
  EXPECT_GE(measured, seconds) << "changed too early";
  EXPECT_LE(measured, seconds + 2.5f * kFrame) << "changed too late (negative: never)";
}

}  // namespace arcade_test
