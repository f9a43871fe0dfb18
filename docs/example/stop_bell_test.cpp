/*
 * Plays the bell's scene from a script of taps and waits, checking the lamp and the stored count
 * along the way; a logged error fails it too.
 */
#include "scene_test.hpp"

namespace {

class StopBellScene : public cbtest::SceneTest {
 protected:
  StopBellScene() {
    addScene("StopBell", cbtest::kContent.parent_path() / "docs/example/stop_bell.json");
  }
};

// The waits end about 0.6, 1.1 and 2.1 seconds after the first ring. At 0.5 seconds a blink, the
// first two fall just after a switch, and the lamp's time has to be over by the third.
TEST_F(StopBellScene, LightsTheLampForItsTimeAndCountsEachRingOnce) {
  ASSERT_TRUE(load("StopBell"));
  play(R"(
    expect hidden Canvas/StopLamp
    tap Canvas/Bell
    expect shown Canvas/StopLamp
    expect store int BellRings = 1
    tap Canvas/Bell                 # while lit: not counted
    expect store int BellRings = 1
    wait 0.6
    expect hidden Canvas/StopLamp   # blinking
    wait 0.5
    expect shown Canvas/StopLamp
    wait 1
    expect hidden Canvas/StopLamp   # dimmed for good
    tap Canvas/Bell
    expect store int BellRings = 2
  )");
  EXPECT_EQ(cbtest::errorLines(), std::vector<std::string>{});
}

}  // namespace
