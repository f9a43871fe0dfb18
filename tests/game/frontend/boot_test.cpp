/*
 * Plays a launch of the game: the privacy notice or the loading screen comes up, the ads are asked
 * for, and the scene changes to the splash and from there to the main menu. PrivacyManager runs
 * the first part and sets the state of QuillopAds, while SplashController is tested alone. The
 * tests step the world frame by frame and read the outcome from the ad service's log, the store
 * and the scene name.
 */
#include <gtest/gtest.h>

#include "engine/core/register.hpp"
#include "game/frontend/loading_screen.hpp"
#include "game/frontend/privacy_manager.hpp"
#include "game/frontend/splash_controller.hpp"
#include "game/services/quillop_ads.hpp"
#include "game/state/store_keys.hpp"
#include "platform/ads/ad_service.hpp"
#include "screen_fixture.hpp"

namespace {

using frontend_test::expectSceneChangeAfter;
using frontend_test::kFrame;

constexpr const char* kPolicy = "https://example.org/privacy";

class Boot : public frontend_test::ScreenTest {
 protected:
  // Stored consent must be written before this call, because by the end of its one frame the
  // manager has already chosen between the panel and the loading screen.
  void build() {
    cb::AdConfig config;
    config.privacyPolicyLink = kPolicy;
    world().service<cb::AdService>().configure(config);
    // Any number but 0 would do: the first test expects the manager to have set it back to 0.
    object("Ads").addComponent<game::QuillopAds>().SceneIndex = 5;
    loading = &hidden("Loading");
    panel = &hidden("Consent");
    manager = &object("Boot").addComponent<game::PrivacyManager>();
    manager->loading = loading;
    manager->privacypanal = panel;
    world().frame(kFrame);
  }
  std::size_t countLogged(std::string_view what) {
    std::size_t n = 0;
    for (const cb::AdRequest& r : world().service<cb::AdService>().log()) n += r.what == what;
    return n;
  }
  cb::Object* loading = nullptr;
  cb::Object* panel = nullptr;
  game::PrivacyManager* manager = nullptr;
};

TEST_F(Boot, FirstLaunchAsksAndWaitsForThePlayer) {
  build();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_EQ(game::QuillopAds::Instance(world())->SceneIndex, 0);
  // Far longer than the slowest hand-over in the timings below, 17 s, so nothing can be running
  // behind the notice.
  advance(40);
  EXPECT_EQ(sceneName(), "Untitled");
  EXPECT_EQ(countLogged("show interstitial"), 0u);
}

struct Launch {
  const char* name;
  bool consentStored;
  float adsAfter, handOverAfter;  // from the start, or from the press of accept
};

class BootTimings : public Boot, public ::testing::WithParamInterface<Launch> {};

// Both clocks start when the loading screen comes up: at the press of accept on a first launch,
// right after build() on a later one. The first launch is due its ads after 3 s and the splash
// after 13 s, a later one after 7 s and 17 s.
TEST_P(BootTimings, AdsThenTheSplash) {
  const Launch& launch = GetParam();
  if (launch.consentStored) game::write(store(), game::keys::PrivacyAccepted, 1);
  build();
  if (!launch.consentStored) {
    advance(5);  // the player reads the notice first
    manager->Accept();
    EXPECT_EQ(storedInt("PrivacyAccepted"), 1);
  }
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_EQ(panel->activeSelf(), !launch.consentStored);  // accept leaves the panel up

  // -1 stands for not seen yet. An event that does not come within 25 s keeps it and fails the
  // checks below.
  float adsAt = -1, handOverAt = -1;
  for (float t = kFrame; t < 25 && handOverAt < 0; t += kFrame) {
    world().frame(kFrame);
    if (adsAt < 0 && countLogged("show interstitial") > 0) adsAt = t;
    if (sceneName() != "Untitled") handOverAt = t;
  }
  // Interstitials are asked at the ads' own step, a frame's rounding after it is due.
  EXPECT_NEAR(adsAt, launch.adsAfter, 2 * kFrame);
  expectSceneChangeAfter(handOverAt, launch.handOverAfter);
  EXPECT_EQ(sceneName(), "Splash");  // scene number 1
}

INSTANTIATE_TEST_SUITE_P(Launches, BootTimings,
                         ::testing::Values(Launch{"First", false, 3, 13},
                                           Launch{"Later", true, 7, 17}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Boot, AdsAreTheBannerHiddenThenShownThenAnInterstitial) {
  game::write(store(), game::keys::PrivacyAccepted, 1);
  build();
  // Requests logged during build() are left out; only those made from here on count.
  const std::size_t before = world().service<cb::AdService>().log().size();
  // Just past the 7 s at which a launch with stored consent asks for its interstitial.
  advance(7.1f);
  const auto& log = world().service<cb::AdService>().log();
  std::vector<std::string> asked;
  for (std::size_t i = before; i < log.size(); ++i)
    if (log[i].what.find("banner") != std::string::npos ||
        log[i].what.find("interstitial") != std::string::npos)
      asked.push_back(log[i].what);
  EXPECT_EQ(asked, (std::vector<std::string>{"hide banner", "hide banner", "show banner",
                                             "show interstitial"}));
}

TEST_F(Boot, ThePrivacyButtonOpensThePageAndChangesNothingElse) {
  build();
  // Both passes share one world, so the second runs on top of the first and the opened pages add
  // up to two.
  for (bool accepted : {false, true}) {
    SCOPED_TRACE(accepted ? "after consent" : "before consent");
    if (accepted) manager->Accept();
    const bool panelShown = panel->activeSelf(), loadingShown = loading->activeSelf();
    // An unchanged count shows that the button neither schedules a step nor cancels the hand-over
    // that accepting has started.
    const std::size_t scheduled = world().scheduler().pendingSteps();
    manager->OpenPrivacy();
    EXPECT_EQ(world().app().openedUrls().back(), kPolicy);
    EXPECT_EQ(panel->activeSelf(), panelShown);
    EXPECT_EQ(loading->activeSelf(), loadingShown);
    EXPECT_EQ(world().scheduler().pendingSteps(), scheduled);
    EXPECT_EQ(storedInt("PrivacyAccepted"), accepted ? 1 : 0);
  }
  EXPECT_EQ(world().app().openedUrls().size(), 2u);
}

// Leaves out build(), so no consent or ad step can change the scene in place of the splash.
TEST_F(Boot, TheSplashKeepsTheScreenAwakeAndOpensTheMainMenuAfterThreeSeconds) {
  object("Splash").addComponent<game::SplashController>();
  world().frame(kFrame);
  EXPECT_EQ(world().app().sleepTimeout(), cb::AppServices::SleepTimeout::NeverSleep);
  expectSceneChangeAfter(secondsToSceneChange(), 3);
  EXPECT_EQ(sceneName(), "MainMenu");
}

}  // namespace
