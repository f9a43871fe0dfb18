/*
 * Checks that activating a dialog reaches the achievement service through a ShownCalls component
 * that calls a Manager operation by name. The fixture configures one achievement and runs two
 * frames first, so the Manager is signed in before the dialog is shown. After that, each change
 * from inactive to active must add one report.
 */
#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "game/services/manager.hpp"
#include "game/ui/shown_calls.hpp"
#include "platform/achievements/achievement_service.hpp"
#include "services_fixture.hpp"

namespace {

// A completion dialog whose showing unlocks the first achievement through the scene's Manager,
// as levels 1, 10 and 20 wire it.
struct CompletionAchievement : svctest::Services {
  cb::Object& dialog = world.scene().createObject("GameComplete");

  CompletionAchievement() {
    cb::AchievementConfig config;
    config.achievements = {{"first_route", "First Route", ""}};
    world.service<cb::AchievementService>().configure(config);
    auto& manager = world.scene().createObject("Services").addComponent<game::Manager>();
    // Inactive before ShownCalls is attached, so that setting up the component does not count as a
    // showing.
    dialog.setActive(false);
    dialog.addComponent<game::ShownCalls>().onShown = {{&manager, "unlockachievment"}};
    world.frame(svctest::kFrame);  // the Manager signs in
    world.frame(svctest::kFrame);
  }
  double progress() { return world.service<cb::AchievementService>().progress("first_route"); }
};

TEST_F(CompletionAchievement, ShowingTheDialogUnlocksAndEachShowingReportsAgain) {
  EXPECT_EQ(progress(), 0);
  dialog.setActive(true);
  world.frame(svctest::kFrame);
  EXPECT_EQ(progress(), 100);
  // Progress is already at 100 and cannot show a second unlock, so the number of reports is
  // compared instead.
  const auto reported = world.service<cb::AchievementService>().reports().size();
  dialog.setActive(false);
  dialog.setActive(true);
  world.frame(svctest::kFrame);
  EXPECT_EQ(world.service<cb::AchievementService>().reports().size(), reported + 1);
}

}  // namespace
