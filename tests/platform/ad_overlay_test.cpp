/*
 * Checks that requests to the ad service turn into objects in the running scene, and that taps on
 * those objects reach the service. A test asks for an ad, runs frames so that the view can catch
 * up, then finds the view by its path and reads its text, sprite or anchor. Taps go the other way,
 * through the world's input, and their effect is read from the service's state and log. The
 * fixture hands over a service already configured and initialised, in a loaded scene, because
 * requests made earlier would be refused.
 */
#include "platform/ads/ad_overlay.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"
#include "platform/ads/ad_service.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

// The overlay in a headless world, with the shipped prefabs and a configuration of its own.
class Overlay : public ::testing::Test {
 protected:
  // Quiet mode belongs to the log as a whole, not to this world, so the destructor has to switch
  // it off again for later tests.
  Overlay() {
    cb::Log::setQuiet(true);
    cb::Log::clearRecent();
    cb::AdConfig config;
    // The last number of a placement is an index into this list: placement 0 shows "Free Driving",
    // placements 1 and 3 show "Stunt Cars".
    config.houseAds = {{"Free Driving", "No timer", "ads/pictures/free_driving"},
                       {"Stunt Cars", "Sky tracks", "ads/pictures/stunt_cars"}};
    config.placements = {{0, "", cb::BannerSlot::TopRight, cb::InterstitialStyle::Picture, 0},
                         {1, "", cb::BannerSlot::TopLeft, cb::InterstitialStyle::Popup, 1},
                         {3, "", cb::BannerSlot::Bottom, cb::InterstitialStyle::Video, 1}};
    ads.configure(config, CITYBUS_CONTENT_DIR);
    ads.initialise(false);
    world.scenes().setBuildList({{"A", ""}, {"B", ""}});
    // The builder reports success without adding anything, so both scenes start empty and the
    // views found later cannot have come from scene content.
    world.scenes().setBuilder([](const cb::SceneEntry&, cb::Scene&) { return true; });
    world.scenes().loadScene(0);
    world.frame(kFrame);
  }
  ~Overlay() override { cb::Log::setQuiet(false); }
  // Runs whole frames until the time is reached, so it may overrun by a fraction of a frame.
  void advance(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world.frame(kFrame);
  }
  cb::Object* view(const char* path) { return world.scene().find(path); }
  // A missing object or one without text gives "(none)", which keeps a label that was emptied
  // apart from one that is not there.
  std::string textOf(const char* path) {
    cb::Object* o = view(path);
    return o && o->getComponent<cb::Text>() ? o->getComponent<cb::Text>()->text : "(none)";
  }
  // A press and release at the centre of a widget, as a finger would.
  void tap(const char* path) {
    // A failed ASSERT leaves this helper but not the test that called it, so the calling test goes
    // on after the failure is recorded.
    cb::Object* o = view(path);
    ASSERT_NE(o, nullptr) << path;
    const auto centre = world.service<cb::UiSystem>().centerOf(*o);
    ASSERT_TRUE(centre) << path;
    world.input().pointer(0, cb::PointerPhase::Down, *centre);
    // Press and release get a frame each, so the UI sees both phases. A tap therefore also moves
    // time on by two frames.
    world.frame(kFrame);
    world.input().pointer(0, cb::PointerPhase::Up, *centre);
    world.frame(kFrame);
  }

  cb::World world;
  // Must stay declared after `world`, from which it is initialised.
  cb::AdService& ads = world.service<cb::AdService>();
};

TEST_F(Overlay, ABannerIsBuiltFilledRebuiltForAnotherPlacementAndRemovedWhenHidden) {
  ads.showBanner(3);
  world.frame(kFrame);
  ASSERT_NE(view("AdOverlay/Banner"), nullptr);
  EXPECT_EQ(textOf("AdOverlay/Banner/Title"), "Stunt Cars");
  EXPECT_EQ(textOf("AdOverlay/Banner/Caption"), "Sky tracks");
  EXPECT_EQ(view("AdOverlay/Banner/Art")->getComponent<cb::Image>()->sprite,
            "picture:ads/pictures/stunt_cars");
  // Placement 0 uses another view than placement 3, so the old banner must vanish as the new one
  // appears. Two frames are run wherever a banner is expected to be gone, while one is enough to
  // see a new one.
  ads.showBanner(0);
  world.frame(kFrame);
  world.frame(kFrame);
  EXPECT_EQ(view("AdOverlay/Banner"), nullptr);
  cb::Object* big = view("AdOverlay/BigBanner");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->getComponent<cb::Widget>()->anchorMin.x, 1) << "mirrored to the top right";
  EXPECT_EQ(textOf("AdOverlay/BigBanner/Title"), "Free Driving");
  ads.hideBanner();
  world.frame(kFrame);
  world.frame(kFrame);
  EXPECT_EQ(view("AdOverlay/BigBanner"), nullptr);
}

TEST_F(Overlay, ABannerFollowsTheGameIntoTheNextScene) {
  ads.showBanner(3);
  world.frame(kFrame);
  world.scenes().loadScene(1);
  // One frame covers both the change of scene and the rebuilding of the banner; `view` searches
  // the scene that is current at the time of the call.
  world.frame(kFrame);
  EXPECT_EQ(world.scenes().activeSceneName(), "B");
  EXPECT_NE(view("AdOverlay/Banner"), nullptr);
}

TEST_F(Overlay, TheCloseButtonWorksOnlyOnceTheCountdownHasRun) {
  ads.showInterstitial(0);
  world.frame(kFrame);
  ASSERT_NE(view("AdOverlay/Interstitial"), nullptr);
  EXPECT_EQ(textOf("AdOverlay/Interstitial/Close/Count"), "3");
  tap("AdOverlay/Interstitial/Close");
  EXPECT_NE(ads.interstitial(), nullptr) << "not yet";
  // Needs no margin for rounding: the frame after the request and the two inside the early tap
  // have already run off part of the countdown.
  advance(ads.config().interstitialCountdown);
  EXPECT_EQ(textOf("AdOverlay/Interstitial/Close/Count"), "");
  EXPECT_TRUE(view("AdOverlay/Interstitial/Close/Cross")->activeSelf());
  // A click on the ad is logged but does not close it, so the close button is still there for the
  // next tap.
  tap("AdOverlay/Interstitial/Play");
  EXPECT_EQ(ads.log().back().what, "player clicked interstitial");
  tap("AdOverlay/Interstitial/Close");
  EXPECT_EQ(ads.interstitial(), nullptr);
  world.frame(kFrame);
  EXPECT_EQ(view("AdOverlay/Interstitial"), nullptr);
}

TEST_F(Overlay, EachInterstitialStyleHasItsView) {
  ads.showInterstitial(1);
  world.frame(kFrame);
  EXPECT_NE(view("AdOverlay/Popup"), nullptr);
  advance(ads.config().interstitialCountdown);
  // Has to succeed before the next request, since a second full-screen ad is refused while one is
  // showing.
  ASSERT_TRUE(ads.closeInterstitial());
  ads.showInterstitial(3);
  advance(1);
  cb::Object* fill = view("AdOverlay/Interstitial/Progress/Fill");
  ASSERT_NE(fill, nullptr);
  EXPECT_TRUE(fill->activeSelf()) << "the video style shows its bar";
  EXPECT_GT(fill->getComponent<cb::Image>()->fillAmount(), 0.1f);
}

TEST_F(Overlay, TheRewardedVideoCountsDownAndItsButtonCollects) {
  ads.loadRewardedVideo(3);
  advance(ads.config().rewardedVideoLoadSeconds + 0.1f);
  ads.showRewardedVideo(3);
  world.frame(kFrame);
  EXPECT_EQ(textOf("AdOverlay/RewardedVideo/Top/Close/Label"), "Skip");
  // With the frame above, about 1.22 seconds have passed. The label rounds the rest up: of a
  // 10-second video 8.78 remain, shown as 9, which is the length minus 1. Stopping well past the
  // full second keeps the check clear of the point where the number changes.
  advance(1.2f);
  EXPECT_EQ(textOf("AdOverlay/RewardedVideo/Top/Status"),
            "Reward in " + std::to_string(int(ads.config().rewardedVideoSeconds) - 1) + " s");
  advance(ads.config().rewardedVideoSeconds);
  EXPECT_EQ(textOf("AdOverlay/RewardedVideo/Top/Status"), "Reward earned!");
  EXPECT_EQ(textOf("AdOverlay/RewardedVideo/Top/Close/Label"), "Collect");
  // The same button skips or collects depending on whether the video has run out; here it has, so
  // closing pays the reward.
  tap("AdOverlay/RewardedVideo/Top/Close");
  EXPECT_EQ(ads.rewardedVideo(), nullptr);
  EXPECT_EQ(ads.log().back().outcome, "reward earned");
}

TEST_F(Overlay, NativeAndIconAdsLiveInsideTheirWidgets) {
  cb::Object& canvas = world.scene().createObject("Canvas");
  canvas.addComponent<cb::Canvas>();
  cb::Object& panel = world.scene().createObject("Panel", &canvas);
  panel.addComponent<cb::Widget>().place({0.5f, 0.5f}, {0, 0}, {360, 300});
  // These ads are built under the widget handed in, so their paths start at the panel and not at
  // `AdOverlay`. Hiding one kind must leave the other in place.
  ads.showNativeAd(1, panel);
  ads.showIconAd(1, panel);
  world.frame(kFrame);
  EXPECT_EQ(textOf("Canvas/Panel/NativeAd/Title"), "Stunt Cars");
  EXPECT_NE(view("Canvas/Panel/IconAd"), nullptr);
  ads.hideNativeAd(1);
  world.frame(kFrame);
  world.frame(kFrame);
  EXPECT_EQ(view("Canvas/Panel/NativeAd"), nullptr);
  EXPECT_NE(view("Canvas/Panel/IconAd"), nullptr);
}

TEST_F(Overlay, AViewThatDoesNotLoadIsReportedOnce) {
  const auto empty =
      std::filesystem::temp_directory_path() / ("citybus_no_prefabs_" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  // Points the service at a folder without prefabs while keeping its settings, so the request is
  // accepted but its view cannot be loaded.
  ads.configure(ads.config(), empty);
  ads.showInterstitial(0);
  // Some thirty frames pass in which the view is still missing, so an error repeated at each
  // attempt would show up as a count above 1.
  advance(0.5f);
  int lines = 0;
  for (const cb::LogLine& line : cb::Log::recent())
    lines +=
        line.level == cb::LogLevel::Error && line.text.find("interstitial") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(view("AdOverlay/Interstitial"), nullptr);
  std::filesystem::remove_all(empty);
}

}  // namespace
