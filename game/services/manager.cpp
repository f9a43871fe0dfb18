/*
 * Passes registered operations on to the achievement service, after start has asked it to sign the
 * player in. Achievements and the leaderboard are picked by position in the service's
 * configuration, so reordering that configuration changes what each method reports. A position
 * that is not configured is logged and nothing is sent. SwitchScene stands apart and loads a scene
 * asynchronously.
 */
#include "game/services/manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "game/state/scene_names.hpp"
#include "platform/achievements/achievement_service.hpp"

namespace game {

namespace {

// Unlocking sends this value in one report, with no steps between.
constexpr double kComplete = 100.0;

cb::AchievementService& service(cb::World& world) {
  return world.service<cb::AchievementService>();
}

}  // namespace

void Manager::start() {
  service(world()).authenticate(
      [](bool success) { cb::logInfo(success ? "Login Success" : "Login Failed"); });
}

void Manager::unlock(std::size_t which) {
  const auto& achievements = service(world()).config().achievements;
  // The index counts from 0 and the message from 1: with two achievements configured,
  // unlockachievment2 asks for 2 and logs number 3.
  if (which >= achievements.size()) {
    cb::logInfo("Manager: no achievement number ", which + 1, " is configured");
    return;
  }
  service(world()).reportProgress(achievements[which].id, kComplete, {});
}

void Manager::unlockachievment() { unlock(0); }
void Manager::unlockachievment1() { unlock(1); }
void Manager::unlockachievment2() { unlock(2); }

void Manager::PostScore() {
  const auto& boards = service(world()).config().leaderboards;
  // Calling front() on an empty list is undefined, so this check has to come first.
  if (boards.empty()) {
    cb::logInfo("Manager: no leaderboard is configured");
    return;
  }
  service(world()).reportScore(boards.front().id, kScore, {});
}

void Manager::ShowAchievement() {
  cb::logInfo("Achievements");
  service(world()).showScreen(cb::AchievementService::Screen::Achievements);
}

void Manager::ShowLeaderBoard() {
  service(world()).showScreen(cb::AchievementService::Screen::Leaderboard);
}

void Manager::SwitchScene() { world().scenes().loadSceneAsync(scenes::Test); }

CB_REGISTER(Manager) {
  CB_OP(c, unlockachievment);
  CB_OP(c, unlockachievment1);
  CB_OP(c, unlockachievment2);
  CB_OP(c, PostScore);
  CB_OP(c, ShowAchievement);
  CB_OP(c, ShowLeaderBoard);
  CB_OP(c, SwitchScene);
}

}  // namespace game
