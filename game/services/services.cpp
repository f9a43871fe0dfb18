/*
 * Configures the ad and achievement services from their JSON files, then opens analytics in the
 * directory that holds the progress store.
 */
#include "game/services/services.hpp"

#include "engine/core/world.hpp"
#include "platform/achievements/achievement_service.hpp"
#include "platform/ads/ad_service.hpp"
#include "platform/analytics/analytics_service.hpp"

namespace game {

void startServices(cb::World& world, const std::filesystem::path& contentDir) {
  const std::filesystem::path config = contentDir / "services";
  world.service<cb::AdService>().configure(cb::loadAdConfig(config / "ads.json"), contentDir);
  world.service<cb::AchievementService>().configure(
      cb::loadAchievementConfig(config / "achievements.json"), contentDir);
  const std::filesystem::path& store = world.store().file();
  // A store file saves/progress.json opens analytics in saves; an empty store path is passed on
  // empty.
  world.service<cb::AnalyticsService>().open(store.empty() ? store : store.parent_path());
}

}  // namespace game
