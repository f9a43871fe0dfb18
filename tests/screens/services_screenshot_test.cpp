/*
 * Opens ad, achievement and news screens over a loaded street and checks a few pixels of each
 * picture by colour thresholds. The fixture loads the scene and initialises the ad service, and
 * each test then asks a service or the scene for its screen and lets shot() play some time before
 * drawing. Time moves only when frames are played, so waits for a load or a countdown are made by
 * advancing the world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/io/scene_file.hpp"
#include "engine/ui/widget.hpp"
#include "platform/achievements/achievement_service.hpp"
#include "platform/ads/ad_service.hpp"
#include "scene_test.hpp"
#include "screenshot_picture.hpp"

namespace {

// Each ad and service screen drawn over the demo street, written where a person can look at
// it.
class AdScreens : public cbtest::SceneTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(load("StreetDemo"));
    ads().initialise(true);
  }
  cb::AdService& ads() { return world.service<cb::AdService>(); }
  // Plays whole frames until the time is reached, so 1.5 s is about 90 frames.
  void advance(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) world.frame(1.0f / 60);
  }
  cb::Pixmap shot(const std::string& name, float seconds) {
    return cbtest::shootPicture(
        world, std::filesystem::path(::testing::TempDir()) / ("ads_" + name + ".png"), seconds);
  }
};

TEST_F(AdScreens, TheBannerIsAStripAlongTheBottom) {
  ads().showBanner(3);
  const auto p = shot("banner", 0.5f);
  // The picture is 720 high, so this row lies 20 pixels above its bottom edge.
  const std::uint8_t* strip = p.at(640, 700);
  EXPECT_LT(strip[0], 60);
  EXPECT_GT(strip[2], strip[0]) << "the banner's navy";
  EXPECT_GT(p.at(640, 100)[2], 150) << "the sky above";
}

TEST_F(AdScreens, BigBannersTakeTheirCorners) {
  ads().showBanner(0);
  const auto right = shot("big_banner_right", 0.5f);
  EXPECT_GT(right.at(1080, 260)[0], 230) << "the white card top right";
  // The first banner is not closed here; the check that follows looks only at the left side.
  ads().showBanner(1);
  const auto left = shot("big_banner_left", 0.5f);
  EXPECT_GT(left.at(200, 260)[0], 230) << "the white card top left";
}

TEST_F(AdScreens, FullScreenAdsCoverTheGame) {
  struct Case {
    const char* name;
    std::function<void(cb::AdService&)> show;
  };
  const Case cases[] = {
      {"interstitial", [](cb::AdService& a) { a.showInterstitial(0); }},
      {"interstitial_video", [](cb::AdService& a) { a.showInterstitial(3); }},
      {"popup", [](cb::AdService& a) { a.showInterstitial(1); }},
      {"rewarded_video",
       [](cb::AdService& a) {
         // The load comes first, and the show is asked for in the same frame.
         a.loadRewardedVideo(5);
         a.showRewardedVideo(5);
       }},
  };
  for (const Case& c : cases) {
    c.show(ads());
    // The load gets about 90 frames to finish, then the video is asked for again before the check
    // that an ad is up.
    if (std::string(c.name) == "rewarded_video") {
      advance(1.5f);
      ads().showRewardedVideo(5);
    }
    // Without this, a case whose ad never opened would be judged only by the colour of the street.
    ASSERT_TRUE(ads().interstitial() || ads().rewardedVideo()) << c.name;
    const auto p = shot(c.name, 1.0f);
    EXPECT_LT(p.at(640, 700)[1], 120) << c.name << ": the street no longer shows at the bottom";
    // The cases share one world, so each ad is closed before the next opens. Both closes run
    // whichever kind was shown, and the interstitial's countdown is played out before its close.
    ads().closeRewardedVideo();
    advance(ads().config().interstitialCountdown);
    ads().closeInterstitial();
  }
}

TEST_F(AdScreens, NativeAndIconAdsFillTheirWidgets) {
  cb::Object* canvas = world.scene().find("Canvas");
  ASSERT_NE(canvas, nullptr);
  // Places a widget relative to the middle of the canvas, with y pointing up, while picture rows
  // count down; the pixel checks below therefore subtract the y position from 360.
  auto area = [&](const char* name, cb::Vec2 position, cb::Vec2 size) -> cb::Object& {
    cb::Object& o = world.scene().createObject(name, canvas);
    o.addComponent<cb::Widget>().place({0.5f, 0.5f}, position, size);
    return o;
  };
  ads().showNativeAd(2, area("News", {-300, 40}, {360, 300}));
  ads().showIconAd(2, area("Icon", {200, 120}, {128, 128}));
  const auto p = shot("native_icon", 0.5f);
  // The card's centre is at 340, 320 and it is 300 high, reaching down to row 470; the point 370,
  // 440 lies 30 pixels above that edge.
  EXPECT_GT(p.at(340 + 30, 360 - 40 + 120)[0], 200) << "the native card's white";
  // The icon's centre is at 840, 240 and its half width is 64, so its left edge is at 776 and the
  // point at 778 falls just inside the rim.
  EXPECT_GT(p.at(640 + 200 - 62, 360 - 120)[0], 200) << "the icon's yellow rim";
}

using ServiceScreens = AdScreens;

TEST_F(ServiceScreens, AchievementsAndLeaderboardOpenOverTheGame) {
  auto& service = world.service<cb::AchievementService>();
  service.authenticate({});
  // One frame is played between signing in and the reports, so the service can act on the request
  // first.
  world.frame(1.0f / 60);
  service.reportProgress("first_route", 100, {});
  service.reportProgress("city_regular", 45, {});
  service.reportScore("best_drivers", 12345, {});
  service.showScreen(cb::AchievementService::Screen::Achievements);
  const auto list = shot("achievements", 0.3f);
  EXPECT_GT(list.at(640, 360)[0], 200) << "the white panel in the middle";
  // Column 40 is near the left edge, outside the panel, and shows the darkened scene.
  EXPECT_LT(list.at(40, 360)[0], 100) << "the game dimmed around it";
  // Opened straight after the achievements, without closing them.
  service.showScreen(cb::AchievementService::Screen::Leaderboard);
  const auto board = shot("leaderboard", 0.3f);
  EXPECT_GT(board.at(640, 460)[0], 200) << "the dialog's white panel";
}

TEST_F(ServiceScreens, TheNewsPanelShowsTheItemsThatFitInIt) {
  cb::Object* canvas = world.scene().find("Canvas");
  ASSERT_NE(canvas, nullptr);
  // The prefab is placed under the scene's canvas, and the null check stops the test before a
  // picture is taken without it.
  cb::Object* panel =
      cb::instantiatePrefab(world.scene(), "services/news_panel", canvas, CITYBUS_CONTENT_DIR);
  ASSERT_NE(panel, nullptr);
  const auto p = shot("news_panel", 0.3f);
  EXPECT_GT(p.at(640, 240)[0], 200) << "an item's light card";
}

}  // namespace
