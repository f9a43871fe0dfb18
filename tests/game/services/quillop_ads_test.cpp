#include "game/services/quillop_ads.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "platform/ads/ad_service.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

// Stands in for the garage's reward.
struct RewardCounter : cb::Behaviour {
  int rewards = 0;
  void GiveReward() { ++rewards; }
};
CB_REGISTER(RewardCounter) { c.op("GiveReward", &RewardCounter::GiveReward); }

struct Logged {
  std::string what;
  int placement;
  bool operator==(const Logged&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Logged& l) {
  return out << l.what << " @" << l.placement;
}

class Facade : public ::testing::Test {
 protected:
  Facade() {
    cb::AdConfig config;
    config.rateUsLink = "https://example.org/rate";
    config.moreGamesLink = "https://example.org/more";
    ads().configure(config);
    facade.SceneIndex = 4;
    world.frame(kFrame);  // the facade starts: initialise, load, hide
  }
  cb::AdService& ads() { return world.service<cb::AdService>(); }
  void failOn(std::vector<std::string> requests) {
    cb::AdConfig failing = ads().config();
    failing.failingRequests = std::move(requests);
    ads().configure(failing);
  }
  void advance(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world.frame(kFrame);
  }
  // The service's requests since `from`.
  std::vector<Logged> requests(std::size_t from) {
    std::vector<Logged> out;
    for (std::size_t i = from; i < ads().log().size(); ++i)
      out.push_back({ads().log()[i].what, ads().log()[i].placement});
    return out;
  }

  cb::World world;
  cb::Object& holder = world.scene().createObject("QuillopAds");
  game::QuillopAds& facade = holder.addComponent<game::QuillopAds>();
  cb::Object& panel = world.scene().createObject("Panel");
};

TEST_F(Facade, StartsTheServiceLoadsAVideoAndHidesTheBanner) {
  EXPECT_EQ(requests(0), (std::vector<Logged>{
                             {"initialise", -1}, {"load rewarded video", 4}, {"hide banner", -1}}));
  EXPECT_TRUE(ads().initialised());
  EXPECT_FALSE(ads().consent());
  EXPECT_EQ(game::QuillopAds::Instance(world), &facade);
}

TEST_F(Facade, EachOperationMakesItsRequestsInOrder) {
  struct Case {
    const char* name;
    std::function<void(game::QuillopAds&, cb::Object&)> call;
    std::vector<Logged> expected;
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
  for (const Case& c : cases) {
    const std::size_t from = ads().log().size();
    c.call(facade, panel);
    EXPECT_EQ(requests(from), c.expected) << c.name;
    EXPECT_EQ(facade.SceneIndex, 4) << c.name << " leaves the placement alone";
  }
  EXPECT_EQ(world.app().openedUrls(),
            (std::vector<std::string>{"https://example.org/rate", "https://example.org/more"}));
}

TEST_F(Facade, AServiceErrorIsLoggedAndSurvivedButTheAvailabilityQuestionPassesItOn) {
  failOn({"all"});
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  facade.ShowSmartBanner();
  facade.ShowInterstitial();
  facade.RateUs();
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "hide banner failed"));
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "show interstitial at placement 4 failed"));
  EXPECT_TRUE(world.app().openedUrls().empty());
  EXPECT_THROW(facade.IsRewardedVideoAvailable(), cb::AdError);
}

TEST_F(Facade, ARequestMadeBeforeTheErrorStaysDone) {
  facade.ShowSmartBanner();
  ASSERT_NE(ads().banner(), nullptr);
  failOn({"show banner"});
  cb::Log::setQuiet(true);
  facade.ShowSmartBanner();
  cb::Log::setQuiet(false);
  EXPECT_EQ(ads().banner(), nullptr) << "the hide before the failing show stays done";
}

TEST_F(Facade, ASecondFacadeInTheSceneRemovesItsOwnObject) {
  cb::Object& second = world.scene().createObject("Second");
  second.addComponent<game::QuillopAds>();
  world.frame(kFrame);
  EXPECT_EQ(world.scene().find("Second"), nullptr);
  EXPECT_EQ(game::QuillopAds::Instance(world), &facade);
  EXPECT_EQ(requests(0).size(), 3u) << "the second facade neither initialises nor loads";
}

TEST_F(Facade, AWatchedRewardedVideoRunsTheRewardCallsAndAnEarlyCloseDoesNot) {
  auto& garage = world.scene().createObject("Garage").addComponent<RewardCounter>();
  facade.onRewardEarned = {{&garage, "GiveReward", {}}};
  auto watch = [&](float seconds) {
    facade.LoadRewardedVideo();
    advance(ads().config().rewardedVideoLoadSeconds + 0.1f);
    ASSERT_TRUE(facade.IsRewardedVideoAvailable());
    facade.ShowRewardedVideo();
    advance(seconds);
    ads().closeRewardedVideo();
  };
  watch(ads().config().rewardedVideoSeconds * 0.5f);
  EXPECT_EQ(garage.rewards, 0) << "closed early";
  watch(ads().config().rewardedVideoSeconds + 0.1f);
  EXPECT_EQ(garage.rewards, 1);
}

}  // namespace
