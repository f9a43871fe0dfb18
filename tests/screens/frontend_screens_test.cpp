/*
 * Checks each menu screen by a single pixel: a case fills the save, opens its scene, plays a short
 * script, and the picture drawn after 0.3 s more of play must be white, or not white, at a chosen
 * point. The save is filled in SetUp and the script runs in the test body, so a case controls both
 * what the scene finds when it opens and what the player does next. A script that fails ends the
 * case before its picture is drawn.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "scene_test.hpp"
#include "white_at.hpp"

namespace {

// Every front-end screen in the states a player meets, drawn without a display and written
// where a person can look at them: frontend_<name>.png in the test's temporary folder.
struct Screen {
  const char* name;
  const char* scene;
  // These must be in the store before load(), which also plays the frame on which the scene takes
  // over; a key set later could be missed by whatever reads the save on that frame.
  std::map<std::string, int> store;  // what the save holds before the scene opens
  const char* script;                // what the player does first
  // A point of the picture and whether it is the white of a card or a dialog.
  int x, y;
  // White means red, green and blue all above 235. A false is a real check too: it fails when a
  // white panel covers the point where none should be.
  bool white;
};

class FrontEndScreens : public cbtest::SceneTest, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    const Screen& s = GetParam();
    for (const auto& [key, value] : s.store) world.store().setInt(key, value);
    ASSERT_TRUE(load(s.scene));
  }
};

TEST_P(FrontEndScreens, DrawsItsState) {
  const Screen& s = GetParam();
  // A script that does not parse raises a fatal failure, which by itself returns only from play();
  // the macro makes the test body return as well.
  ASSERT_NO_FATAL_FAILURE(play(s.script, s.name));
  // A step that fails, such as an expect that does not hold, is a non-fatal failure and passes the
  // line above, so it is caught here before a misleading picture is drawn.
  ASSERT_FALSE(HasFailure());
  cbtest::expectWhiteAt(
      world,
      std::filesystem::path(::testing::TempDir()) / (std::string("frontend_") + s.name + ".png"),
      s.x, s.y, s.white, 0.3f);
}

const std::map<std::string, int> kFresh;
const std::map<std::string, int> kReturning{{"PrivacyAccepted", 1},
                                            {"ShowRateDialog", 2},
                                            {"UserCash", 6200},
                                            {"totalLevels", 6},
                                            {"SelectedMode", 2}};
// Works on its own copy of the map, so kReturning stays the same for the other cases. A key
// already present is replaced, as ShowRateDialog goes from 2 to 3, and a new one is added, as
// Bus6Status is.
std::map<std::string, int> with(std::map<std::string, int> store, const char* key, int value) {
  store[key] = value;
  return store;
}

// The garage cases tap Right once less than the number of the bus in their name: four taps for bus
// 5, nine for bus 10. A name ends up in both the test's name and the picture's file name, so it
// must be unique and, as GoogleTest requires, hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    States, FrontEndScreens,
    ::testing::Values(
        Screen{"boot_consent", "Boot", kFresh, "wait 1\n", 640, 330, true},
        Screen{"boot_loading", "Boot", kReturning, "wait 3\n", 640, 330, false},
        Screen{"splash", "Splash", kReturning, "wait 1.5\n", 640, 330, false},
        Screen{"main_menu", "MainMenu", kReturning, "wait 1\n", 640, 330, false},
        Screen{"main_menu_rate", "MainMenu", with(kReturning, "ShowRateDialog", 3), "wait 1\n", 400,
               260, true},
        Screen{"main_menu_exit", "MainMenu", kReturning,
               "wait 1\ntap Canvas/Buttons/Play\nkey Escape\nwait 0.2\n", 640, 330, true},
        Screen{"main_menu_loading", "MainMenu", kReturning,
               "wait 1\ntap Canvas/Buttons/Play\nwait 1.5\n", 640, 330, false},
        Screen{"mode_selection", "ModeSelection", kReturning, "wait 1\n", 390, 200, true},
        Screen{"level_selection", "LevelSelection", kReturning, "wait 1\n", 640, 330, false},
        Screen{"environment_selection", "Environment Selection", kReturning, "wait 1\n", 950, 200,
               true},
        Screen{"garage", "BusSelection", kReturning, "wait 1\n", 1030, 400, true},
        Screen{"garage_bus7_locked", "BusSelection", kReturning,
               "tap Canvas/Right\ntap Canvas/Right\ntap Canvas/Right\ntap Canvas/Right\n"
               "tap Canvas/Right\ntap Canvas/Right\nwait 1\nexpect shown Canvas/Locked\n",
               1030, 400, true},
        Screen{"garage_bus5_articulated", "BusSelection", kReturning,
               "tap Canvas/Right\ntap Canvas/Right\ntap Canvas/Right\ntap Canvas/Right\nwait 1\n",
               1030, 400, true},
        Screen{"garage_bus6_double_decker", "BusSelection", with(kReturning, "Bus6Status", 1),
               "tap Canvas/Right\ntap Canvas/Right\ntap Canvas/Right\ntap Canvas/Right\n"
               "tap Canvas/Right\nwait 1\nexpect hidden Canvas/Locked\n",
               1030, 400, true},
        Screen{"garage_bus10_flagship", "BusSelection", kReturning,
               "tap Canvas/Right\ntap Canvas/Right\ntap Canvas/Right\ntap Canvas/Right\n"
               "tap Canvas/Right\ntap Canvas/Right\ntap Canvas/Right\ntap Canvas/Right\n"
               "tap Canvas/Right\nwait 1\nexpect hidden Canvas/Right\n",
               1030, 400, true},
        Screen{"garage_buy", "BusSelection", kReturning,
               "tap Canvas/Right\ntap Canvas/Right\ntap Canvas/Actions/Buy\nwait 1\n"
               "expect shown Canvas/BuyDialog\n",
               640, 330, true},
        Screen{"garage_not_enough_cash", "BusSelection", with(kReturning, "UserCash", 100),
               "tap Canvas/Right\ntap Canvas/Actions/Buy\nwait 1\n"
               "expect shown Canvas/NotEnoughCash\n",
               640, 330, true},
        Screen{"garage_video_offer", "BusSelection", kReturning,
               "wait 0.5\ntap Canvas/Video\nwait 0.5\nexpect shown Canvas/WatchVideo\n", 640, 330,
               true},
        Screen{"garage_loading", "BusSelection", kReturning,
               "wait 0.5\ntap Canvas/Actions/Select\nwait 1.2\n", 640, 330, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
