/*
 * Checks that the menu loop plays on across scene changes between menu screens and stops on
 * entering a scene without a music object. A scene builder adds the component by scene name, and
 * the tests read the playback position from the audio mixer to tell a continued loop from a
 * restarted one.
 */
#include "game/frontend/menu_music.hpp"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/world.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

// Scenes that hold a MenuMusic, and one (a level) that holds none.
class MenuMusicTest : public ::testing::Test {
 protected:
  MenuMusicTest() {
    world.scenes().setBuildList({{"MainMenu", ""}, {"ModeSelection", ""}, {"Level1", ""}});
    world.scenes().setBuilder([this](const cb::SceneEntry& e, cb::Scene& s) {
      // Each menu scene creates its own component, so an unbroken loop has to survive both the old
      // object's removal and the new one's start.
      if (withMusic.count(e.name)) s.createObject("Music").addComponent<game::MenuMusic>();
      return true;
    });
  }
  void open(const char* scene) {
    world.scenes().loadScene(scene);
    // Loading by itself is not enough; this frame lets the new scene take effect before the mixer
    // is read.
    world.frame(kFrame);
  }
  void advance(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world.frame(kFrame);
  }
  // Seconds into the menu loop, or -1 when it does not play.
  double loopSeconds() const {
    // Voices are matched by clip name, and the first match gives the position.
    for (const cb::VoiceInfo& v : world.findService<cb::AudioMixer>()->voices())
      if (v.clip == "music_menu") return v.seconds;
    return -1;
  }
  std::set<std::string> withMusic{"MainMenu", "ModeSelection"};
  cb::World world;
};

TEST_F(MenuMusicTest, PlaysOnFromScreenToScreenAndStopsInALevel) {
  open("MainMenu");
  advance(1);
  const double before = loopSeconds();
  EXPECT_GT(before, 0.9);
  open("ModeSelection");
  EXPECT_GT(loopSeconds(), before) << "the loop went on, not from its start";
  open("Level1");
  EXPECT_LT(loopSeconds(), 0);
  open("MainMenu");
  EXPECT_GE(loopSeconds(), 0);
  EXPECT_LT(loopSeconds(), 0.1) << "back in the menu, from the start";
}

}  // namespace
