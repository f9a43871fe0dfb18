/*
 * Checks which requests QuillopAds makes of the ad service, in what order and at which placement,
 * by comparing slices of the service's log. A test notes the log's size, calls the facade and
 * reads the entries from there on; a placement of -1 marks a request that carries none. Failures
 * are produced by reconfiguring the service with failOn, and the reward path by letting frames
 * pass while a video loads and plays.
 */
#include "game/services/quillop_ads.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/register.hpp"
#include "services_fixture.hpp"

namespace {

using svctest::Request;
using svctest::Requests;

// Stands in for the garage's reward.
struct RewardCounter : cb::Behaviour {
  int rewards = 0;
  void GiveReward() { ++rewards; }
};
// Registration makes GiveReward callable by name, which the reward calls need because they hold
// the operation as a string.
CB_REGISTER(RewardCounter) { CB_OP(c, GiveReward); }

class Facade : public svctest::Services {
 protected:
  // The base constructor has configured the ad service by the time this initialiser runs. Starting
  // the facade also fills the log with its first three requests, so later tests read from a noted
  // position and not from 0.
  game::QuillopAds& facade = startFacade(4);
  cb::Object& panel = world.scene().createObject("Panel");
};

TEST_F(Facade, StartsTheServiceLoadsAVideoAndHidesTheBanner) {
  EXPECT_EQ(requests(0),
            (Requests{{"initialise", -1}, {"load rewarded video", 4}, {"hide banner", -1}}));
  EXPECT_TRUE(ads().initialised());
  EXPECT_FALSE(ads().consent());
  EXPECT_EQ(game::QuillopAds::Instance(world), &facade);
}

TEST_F(Facade, EachOperationMakesItsRequestsInOrder) {
  // Lambdas give operations with different parameters one signature. Those that need an object
  // receive the panel, and the two that take their own placement receive 9, to tell it apart from
  // the facade's 4.
  struct Case {
    const char* name;
    std::function<void(game::QuillopAds&, cb::Object&)> call;
    Requests expected;
  };
  const Case cases[] = {
      {"ShowSmartBanner",
       [](auto& f, auto&) { f.ShowSmartBanner(); },
       {{"hide banner", -1}, {"show banner", 4}}},
      {"ShowBigBannerTopLeft",
       [](auto& f, auto&) { f.ShowBigBannerTopLeft(); },
       {{"hide banner", -1}, {"show banner", 1}}},
      {"ShowBigBannerTopRight",
       [](auto& f, auto&) { f.ShowBigBannerTopRight(); },
       {{"hide banner", -1}, {"show banner", 0}}},
      {"HideBanner", [](auto& f, auto&) { f.HideBanner(); }, {{"hide banner", -1}}},
      {"ShowInterstitial",
       [](auto& f, auto&) { f.ShowInterstitial(); },
       {{"show interstitial", 4}}},
      {"LoadRewardedVideo",
       [](auto& f, auto&) { f.LoadRewardedVideo(); },
       {{"load rewarded video", 4}}},
      {"ShowRewardedVideo",
       [](auto& f, auto&) { f.ShowRewardedVideo(); },
       {{"show rewarded video", 4}}},
      {"IsRewardedVideoAvailable",
       [](auto& f, auto&) { f.IsRewardedVideoAvailable(); },
       {{"rewarded video ready?", 4}}},
      {"ShowNativeAd", [](auto& f, auto& o) { f.ShowNativeAd(o); }, {{"show native ad", 4}}},
      {"HideNativeAd", [](auto& f, auto&) { f.HideNativeAd(); }, {{"hide native ad", 4}}},
      {"ShowAdIcon", [](auto& f, auto& o) { f.ShowAdIcon(o); }, {{"show icon ad", 4}}},
      {"HideAdIcon", [](auto& f, auto& o) { f.HideAdIcon(o); }, {{"hide icon ad", 4}}},
      {"MoreAppsShowAdIcon",
       [](auto& f, auto& o) { f.MoreAppsShowAdIcon(o, 9); },
       {{"show icon ad", 9}}},
      {"MoreAppsHideAdIcon",
       [](auto& f, auto& o) { f.MoreAppsHideAdIcon(o, 9); },
       {{"hide icon ad", 9}}},
      {"RateUs", [](auto& f, auto&) { f.RateUs(); }, {{"rate-us link", -1}}},
      {"MoreApps", [](auto& f, auto&) { f.MoreApps(); }, {{"more-games link", -1}}},
  };
  // The cases share one facade and run in order, so a changed SceneIndex would carry over into the
  // next case; it is checked after each one.
  for (const Case& c : cases) {
    const std::size_t from = ads().log().size();
    c.call(facade, panel);
    EXPECT_EQ(requests(from), c.expected) << c.name;
    EXPECT_EQ(facade.SceneIndex, 4) << c.name << " leaves the placement alone";
  }
  // Only RateUs and MoreApps open a link, once each and in table order.
  EXPECT_EQ(world.app().openedUrls(),
            (std::vector<std::string>{"https://example.org/rate", "https://example.org/more"}));
}

TEST_F(Facade, AServiceErrorIsLoggedAndSurvivedButTheAvailabilityQuestionPassesItOn) {
  // With every request failing, ShowSmartBanner already stops at its hide, which is why the logged
  // error names "hide banner". The operations called here log the error and return, but a caller
  // of IsRewardedVideoAvailable must be ready for cb::AdError.
  failOn({"all"});
  facade.ShowSmartBanner();
  facade.ShowInterstitial();
  facade.RateUs();
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "hide banner failed"));
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "show interstitial at placement 4 failed"));
  EXPECT_TRUE(world.app().openedUrls().empty());
  EXPECT_THROW(facade.IsRewardedVideoAvailable(), cb::AdError);
}

TEST_F(Facade, ARequestMadeBeforeTheErrorStaysDone) {
  facade.ShowSmartBanner();
  ASSERT_NE(ads().banner(), nullptr);
  // Only the show fails now. The hide that precedes it has taken effect and is not rolled back, so
  // the first banner is gone and no new one replaces it.
  failOn({"show banner"});
  facade.ShowSmartBanner();
  EXPECT_EQ(ads().banner(), nullptr) << "the hide before the failing show stays done";
}

TEST_F(Facade, ASecondFacadeInTheSceneRemovesItsOwnObject) {
  cb::Object& second = world.scene().createObject("Second");
  second.addComponent<game::QuillopAds>();
  world.frame(svctest::kFrame);
  EXPECT_EQ(world.scene().find("Second"), nullptr);
  EXPECT_EQ(game::QuillopAds::Instance(world), &facade);
  // The three requests are those of the first facade's start.
  EXPECT_EQ(requests(0).size(), 3u) << "the second facade neither initialises nor loads";
}

TEST_F(Facade, AWatchedRewardedVideoRunsTheRewardCallsAndAnEarlyCloseDoesNot) {
  auto& garage = world.scene().createObject("Garage").addComponent<RewardCounter>();
  facade.onRewardEarned = {{&garage, "GiveReward", {}}};
  // Plays one full round: load, wait, show, watch for the given time, close. The extra 0.1 s makes
  // sure the load time has passed before availability is asked. A failed ASSERT_TRUE leaves only
  // this lambda, not the test.
  auto watch = [&](float seconds) {
    facade.LoadRewardedVideo();
    advance(ads().config().rewardedVideoLoadSeconds + 0.1f);
    ASSERT_TRUE(facade.IsRewardedVideoAvailable());
    facade.ShowRewardedVideo();
    advance(seconds);
    ads().closeRewardedVideo();
  };
  // Half the video's length must earn nothing; the full length plus 0.1 s must earn exactly one
  // reward, so the count also shows that the first round paid nothing late.
  watch(ads().config().rewardedVideoSeconds * 0.5f);
  EXPECT_EQ(garage.rewards, 0) << "closed early";
  watch(ads().config().rewardedVideoSeconds + 0.1f);
  EXPECT_EQ(garage.rewards, 1);
}

}  // namespace
