/*
 * Loads the shipped configuration through startServices and checks what the ad and achievement
 * services then hold: links, placements with their banner corners, entry counts, and that no
 * simulated failure or offline mode is switched on.
 */
#include "game/services/services.hpp"

#include <gtest/gtest.h>

#include "platform/achievements/achievement_service.hpp"
#include "services_fixture.hpp"

namespace {

using Services = svctest::Services;

TEST_F(Services, TheShippedConfigurationLoadsWholeAndKnowsEveryPlacementTheGameUses) {
  game::startServices(world, CITYBUS_CONTENT_DIR);
  EXPECT_FALSE(cb::Log::contains(cb::LogLevel::Error, ""));
  // The fixture has already configured this service with two links, so the other three can only
  // come from the shipped configuration.
  const cb::AdConfig& ads = world.service<cb::AdService>().config();
  for (const std::string* link : {&ads.rateUsLink, &ads.moreGamesLink, &ads.privacyPolicyLink,
                                  &ads.ratingPageLink, &ads.storePageLink})
    EXPECT_TRUE(link->starts_with("https://")) << *link;
  EXPECT_TRUE(ads.failingRequests.empty());
  // Comparing the returned number detects a lookup that answers with a different entry.
  for (int placement : {0, 1, 3, 7}) EXPECT_EQ(ads.placement(placement).number, placement);
  EXPECT_EQ(ads.placement(0).banner, cb::BannerSlot::TopRight);
  EXPECT_EQ(ads.placement(1).banner, cb::BannerSlot::TopLeft);
  const cb::AchievementConfig& achievements = world.service<cb::AchievementService>().config();
  EXPECT_EQ(achievements.achievements.size(), 3u);
  EXPECT_EQ(achievements.leaderboards.size(), 1u);
  EXPECT_FALSE(achievements.offline);
}

}  // namespace
