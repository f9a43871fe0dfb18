/*
 * Checks what screens do when some of their widget references were left empty. A required widget
 * gives one error line at start and its steps are skipped, while an optional one is passed over
 * without an error. Both tests read the recent log lines, so they clear the log before the screen
 * starts.
 */
#include "game/frontend/wiring.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "game/frontend/bus_selection_script_new.hpp"
#include "game/frontend/main_menu_script_new.hpp"
#include "screen_fixture.hpp"

namespace {

using frontend_test::kFrame;

class Wiring : public frontend_test::ScreenTest {};

TEST_F(Wiring, AnUnwiredWidgetGetsOneLineOnStartAndItsStepsAreSkipped) {
  auto& menu = object("Menu").addComponent<game::MainMenuScriptNew>();
  menu.Loading = &hidden("Loading");
  // Everything else is wired, which leaves ExitDialog as the single cause of an error line.
  wireLoadingBar(menu);
  menu.MainMenuButtons = &object("Buttons");
  menu.RateUsDialog = &hidden("Rate");
  cb::Log::clearRecent();
  cb::Log::setQuiet(true);
  world().frame(kFrame);
  // The second frame and the direct call below both give the menu a chance to report again; the
  // count must still be 1.
  world().frame(kFrame);
  menu.ShowExitDialog();
  cb::Log::setQuiet(false);
  int lines = 0;
  // The comparison adds 1 for a matching line and 0 otherwise.
  for (const cb::LogLine& line : cb::Log::recent())
    lines += line.level == cb::LogLevel::Error && line.text.find("not wired") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(
      cb::Log::contains(cb::LogLevel::Error, "'Menu': MainMenuScriptNew.ExitDialog is not wired"));
  EXPECT_FALSE(menu.MainMenuButtons->activeSelf());  // the rest of the step still ran
}

TEST_F(Wiring, TheGaragesOptionalWidgetsMayBeLeftOut) {
  // Created hidden so that the garage does not start before its required widgets are set; making
  // it active further down lets it start.
  auto& garage = hidden("Garage").addComponent<game::BusSelectionScriptNew>();
  garage.cashText = &text("Cash");
  for (cb::Ref<cb::Object>* o :
       {&garage.BuyDialog, &garage.NotEnoughCashDialog, &garage.WatchVideo, &garage.leftButton,
        &garage.rightButton, &garage.Loading, &garage.LoadingBack})
    *o = &object("Widget");
  // kBuses and kInfos hold pointers to members, so the loop fills ten separate fields of the
  // garage by index.
  for (int i = 0; i < 10; ++i) {
    garage.*game::BusSelectionScriptNew::kBuses[static_cast<std::size_t>(i)] = &object("Bus");
    garage.*game::BusSelectionScriptNew::kInfos[static_cast<std::size_t>(i)] = &object("Info");
  }
  wireLoadingBar(garage);
  cb::Log::clearRecent();
  garage.object().setActive(true);
  world().frame(kFrame);
  garage.RightButtonClicked();  // shows a bus not owned, with no lock, buy button or price
  for (const cb::LogLine& line : cb::Log::recent())
    EXPECT_NE(line.level, cb::LogLevel::Error) << line.text;
}

}  // namespace
