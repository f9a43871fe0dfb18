/*
 * Builds driving levels in code and plays them at a fixed frame length, so tests can reason in
 * exact frame counts. A common base owns the world, resets the static values around each test and
 * turns seconds into frames. On it stand two set-ups: one places a single controller with its
 * texts, dialogs and sounds in the current scene, the other registers named scenes and builds the
 * menus afresh at each load. With the first, a test sets the store, adds the controller and then
 * runs frames; with the second, it sets the store and then enters a scene.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/text.hpp"
#include "game/level/forfreemodetiming.hpp"
#include "game/level/gameplay_script.hpp"
#include "game/level/loaddd.hpp"
#include "game/level/pause_menu_script.hpp"
#include "game/state/store_keys.hpp"

namespace leveltest {

inline constexpr float kFrame = 1.0f / 60;

/// The process-wide values of the driving level, as a fresh process has them.
inline void resetClassValues() {
  // Static members outlive the world of a test, so a flag or instance left by one test would
  // otherwise be seen by the next.
  game::GameplayScript::isGameStarted = false;
  game::GameplayScript::isGameComplete = false;
  game::GameplayScript::instance.reset();
  game::PauseMenuScript::isGamePaused = false;
  game::Forfreemodetiming::isfreemode = false;
  game::Forfreemodetiming::instance.reset();
  game::Loaddd::instacne.reset();
}

/// A world for the driving level's behaviours, built in code, played a frame at a time.
struct LevelTest : ::testing::Test {
  cb::World world;

  LevelTest() {
    resetClassValues();
    cb::Log::clearRecent();
  }
  // The body of a destructor runs before the members are destroyed, so the statics are reset while
  // the world still exists.
  ~LevelTest() override { resetClassValues(); }

  // The object is created first and hidden afterwards. The reference belongs to the current scene,
  // so it must not be used once that scene has been replaced.
  cb::Object& make(std::string name, bool shown = true, cb::Object* parent = nullptr) {
    cb::Object& o = world.scene().createObject(std::move(name), parent);
    o.setActive(shown);
    return o;
  }
  cb::AudioSource& sound(std::string name, std::string clip) {
    auto& s = make(std::move(name)).addComponent<cb::AudioSource>();
    // Keeps the sound silent until something plays it; otherwise isPlaying() could be true without
    // the code under test having done anything.
    s.playOnAwake = false;
    s.clip = std::move(clip);
    return s;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
  /// Real seconds of frames.
  void seconds(float s) { frames(int(s / kFrame + 0.5f)); }
  int mode(game::Mode m) {
    // Written to the store, where the controller looks at its start; call it before the first
    // frame of the level.
    world.store().setInt("SelectedMode", int(m));
    return int(m);
  }
};

/// A driving level's controller with every object it shows and every sound it plays.
struct LevelScene : LevelTest {
  cb::Object& controller = make("Level");
  cb::Text& timeText = make("TimeText").addComponent<cb::Text>();
  cb::Text& rewardText = make("RewardText").addComponent<cb::Text>();
  cb::Object& completeDialog = make("GameCompleteDialog", false);
  cb::Object& failDialog = make("GameFailDialog", false);
  cb::Object& pauseDialog = make("PauseDialog", false);
  cb::Object& completeText = make("completeText");
  cb::Object& nitroButton = make("NitroButton");
  cb::Object& adPanel = make("AdPanel");
  // Unlike the texts and dialogs, these four sounds are not handed to the controller through a
  // field. It has to find them in the scene, so their object names and clips are part of the
  // set-up.
  cb::AudioSource& music = sound("GPSound", "music_drive");
  cb::AudioSource& won = sound("LevelCompleteSound", "level_complete");
  cb::AudioSource& lost = sound("LevelFailsound", "level_failed");
  cb::AudioSource& click = sound("buttonclick", "click");

  /// Adds the controller; it starts at the next frame.
  game::GameplayScript& level(std::vector<float> times) {
    auto& l = controller.addComponent<game::GameplayScript>();
    // The fields are filled between adding the component and its first frame, so the start finds
    // them complete.
    l.LevelTime = std::move(times);
    l.TimeText = &timeText;
    l.RewardText = &rewardText;
    l.GameCompleteDialog = &completeDialog;
    l.GameFailDialog = &failDialog;
    l.pausedialouge = &pauseDialog;
    l.completeText = &completeText;
    l.nitrobutton = &nitroButton;
    l.ad_panel = &adPanel;
    // Playing from the outset, so that a test can see an ending stop it.
    music.play();
    return l;
  }
};

}  // namespace leveltest

#include <functional>

#include "engine/core/scene_manager.hpp"
#include "game/level/game_complete_script.hpp"
#include "game/level/game_fail_script.hpp"
#include "game/services/quillop_ads.hpp"
#include "platform/ads/ad_service.hpp"

namespace leveltest {

/// Scenes by name, built by the test: each level scene holds the level's dialogs and pause
/// menu, a click sound and, unless `withoutFacade`, the ad facade.
struct LevelFlow : LevelTest {
  // Read while a level scene is built, so a change takes effect at the next enter().
  bool withoutFacade = false;
  // Goes up with each run of the builder below, which tells a reloaded scene from the old copy of
  // the same name.
  int builds = 0;

  LevelFlow() {
    world.scenes().setBuildList({{"Boot", ""},
                                 {"MainMenu", ""},
                                 {"Level2", ""},
                                 {"Level3", ""},
                                 {"Level4", ""},
                                 {"Level20", ""},
                                 {"CityStuntMode", ""}});
    world.scenes().setBuilder([this](const cb::SceneEntry& entry, cb::Scene& scene) {
      ++builds;
      // Boot and MainMenu stay empty, so find() and first() have nothing to return there.
      if (entry.name.starts_with("Level") || entry.name == "CityStuntMode") buildLevel(scene);
      return true;
    });
  }
  // Puts the three dialog behaviours on one object. The pause dialog begins hidden; the ticks, the
  // wheel and the buttons begin shown, so a start that leaves them alone can be recognised. No
  // level controller is added: a test that needs one creates it.
  void buildLevel(cb::Scene& scene) {
    cb::Object& menus = scene.createObject("Menus");
    menus.addComponent<game::GameCompleteScript>();
    menus.addComponent<game::GameFailScript>();
    auto& pause = menus.addComponent<game::PauseMenuScript>();
    pause.PauseDialog = &scene.createObject("PauseDialog");
    pause.PauseDialog->setActive(false);
    pause.buttonsTick = &scene.createObject("ButtonsTick");
    pause.steeringTick = &scene.createObject("SteeringTick");
    pause.Steering = &scene.createObject("Steering");
    pause.LeftButton = &scene.createObject("LeftButton");
    pause.RightButton = &scene.createObject("RightButton");
    auto& click = scene.createObject("buttonclick").addComponent<cb::AudioSource>();
    click.clip = "click";
    click.playOnAwake = false;
    if (!withoutFacade) scene.createObject("QuillopAds").addComponent<game::QuillopAds>();
  }
  /// Loads a scene and lets it start.
  void enter(const std::string& name) {
    // A failed assertion returns from this function, not from the calling test, which goes on in
    // the old scene.
    ASSERT_TRUE(world.scenes().loadScene(name));
    frames(2);
  }
  // The result is dereferenced without a check, so the object must be in the active scene. Hidden
  // objects are found too, as with the pause dialog. Look objects up again after each enter(),
  // since a load builds new ones.
  cb::Object& find(std::string_view name) { return *world.scene().findPath(name); }
  template <class T>
  T& first() {
    return *world.scene().findObjectOfType<T>();
  }
  cb::AdService& ads() { return world.service<cb::AdService>(); }
  /// The placement of the last interstitial asked for; -1 when none was.
  int lastInterstitial() {
    // Walks the log from its end, so the first match is the latest request; banner entries in
    // between are skipped.
    for (auto it = ads().log().rbegin(); it != ads().log().rend(); ++it)
      if (it->what == "show interstitial") return it->placement;
    return -1;
  }
};

}  // namespace leveltest
