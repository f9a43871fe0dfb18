/*
 * Checks when a scene change takes effect, what it destroys and what outlives it. Tests ask
 * `world.scenes()` for a scene and then step `world.frame()`, because the switch happens inside a
 * frame and not in the load call. The fixture's builder gives each scene a root with a
 * `Controller`, whose static counters tell how many have woken and how many were destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A class-level value, like a level controller's `instance`, that outlives its scene.
class Controller : public cb::Behaviour {
 public:
  static inline cb::Ref<Controller> instance;
  static inline int destroyed = 0;
  static inline int created = 0;
  void awake() override {
    instance = this;
    ++created;
  }
  void onDestroy() override { ++destroyed; }
};

CB_REGISTER(Controller) {}

struct SceneChange : ::testing::Test {
  cb::World world;
  std::vector<std::string> built;
  void SetUp() override {
    // Statics outlive a test within the same process, so counts left by an earlier test would
    // otherwise leak into this one.
    Controller::instance = nullptr;
    Controller::created = Controller::destroyed = 0;
    world.scenes().setBuildList({{"Boot", ""}, {"Menu", ""}, {"Level1", ""}});
    world.scenes().setBuilder([this](const cb::SceneEntry& e, cb::Scene& s) {
      built.push_back(e.name);
      // The root is named after its scene, so loading "Menu" makes the "MenuRoot" that the tests
      // look up.
      s.createObject(e.name + "Root").addComponent<Controller>();
      return true;
    });
  }
};

TEST_F(SceneChange, LoadAtOnceHappensAtTheStartOfTheNextFrame) {
  ASSERT_TRUE(world.scenes().loadScene("Menu"));
  EXPECT_EQ(world.scenes().activeSceneName(), "Untitled");
  world.frame(kFrame);
  EXPECT_EQ(world.scenes().activeSceneName(), "Menu");
  EXPECT_EQ(world.scenes().activeBuildIndex(), 1);
  EXPECT_NE(world.scene().find("MenuRoot"), nullptr);
  ASSERT_TRUE(world.scenes().loadScene(2));
  world.frame(kFrame);
  EXPECT_EQ(world.scenes().activeSceneName(), "Level1");
}

TEST_F(SceneChange, OldBehavioursAreDestroyedAndClassLevelValuesSurviveAsMissing) {
  world.scenes().loadScene("Menu");
  world.frame(kFrame);
  Controller* first = Controller::instance.get();
  ASSERT_NE(first, nullptr);
  // A value that the new scene does not set again reads as missing, never dangling.
  world.scenes().setBuilder([](const cb::SceneEntry&, cb::Scene& s) {
    s.createObject("Empty");
    return true;
  });
  world.scenes().loadScene("Level1");
  world.frame(kFrame);
  // The one destroyed is Menu's controller. Level1 was built without any, so nothing set
  // `instance` again and it reads as missing.
  EXPECT_EQ(Controller::destroyed, 1);
  EXPECT_FALSE(Controller::instance);
  EXPECT_EQ(world.scene().find("MenuRoot"), nullptr);
}

TEST_F(SceneChange, UnknownSceneLogsOneLineAndChangesNothing) {
  world.scenes().loadScene("Menu");
  world.frame(kFrame);
  cb::Log::setQuiet(true);
  EXPECT_FALSE(world.scenes().loadScene("Nowhere"));
  // The build list has three entries, numbered 0 to 2, so 7 lies outside it.
  EXPECT_FALSE(world.scenes().loadScene(7));
  EXPECT_FALSE(world.scenes().loadSceneAsync("Nowhere"));
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "cannot load scene 'Nowhere'"));
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "cannot load scene number 7"));
  world.frame(kFrame);
  EXPECT_EQ(world.scenes().activeSceneName(), "Menu");
  // The single entry is "Menu": refused loads never reached the builder.
  EXPECT_EQ(built.size(), 1u);
}

TEST_F(SceneChange, BackgroundLoadTakesALoadingFrameWhileTheOldSceneRuns) {
  world.scenes().loadScene("Boot");
  world.frame(kFrame);
  ASSERT_TRUE(world.scenes().loadSceneAsync("Menu"));
  world.frame(kFrame);  // loading phase: built, not yet live
  EXPECT_EQ(world.scenes().activeSceneName(), "Boot");
  // The count of 1 is Boot's controller. Menu's wakes only in the following frame, when its scene
  // goes live.
  EXPECT_EQ(Controller::created, 1);  // the staged scene creates no behaviour
  world.frame(kFrame);
  EXPECT_EQ(world.scenes().activeSceneName(), "Menu");
  EXPECT_EQ(Controller::created, 2);
}

TEST_F(SceneChange, TimeScaleAndMasterVolumeOutliveSceneChanges) {
  world.time().setTimeScale(0);
  world.setMasterVolume(0);
  world.scenes().loadScene("Menu");
  world.frame(kFrame);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(world.masterVolume(), 0.0f);
}

}  // namespace
