/*
 * Tests the ad service by itself, without looking at any view, and the reading of its
 * configuration file. The `Ads` tests make requests, move time on in fixed frames and compare
 * three things: the ad now held, the events raised and the outcome written to the log. The service
 * starts out configured but not initialised, so a test that wants an ad shown must call
 * `initialise` first. The `AdConfigFile` tests need no world: they write JSON to a temporary file,
 * load it and compare the result and the logged errors.
 */
#include "platform/ads/ad_service.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

class Ads : public ::testing::Test {
 protected:
  Ads() {
    cb::Log::setQuiet(true);
    cb::Log::clearRecent();
    cb::AdConfig config;
    config.houseAds = {{"Free Driving", "", ""}, {"Stunt Cars", "", ""}};
    // The numbers are not consecutive, and several tests use ones that are not listed, such as 2,
    // 5 or 7, to show that requests work without an entry here.
    config.placements = {
        {0, "top right", cb::BannerSlot::TopRight, cb::InterstitialStyle::Picture, 0},
        {1, "top left", cb::BannerSlot::TopLeft, cb::InterstitialStyle::Video, 1},
        {3, "popup", cb::BannerSlot::Bottom, cb::InterstitialStyle::Popup, 1}};
    ads.configure(config);
    // Records events in the order they are raised, so the tests can ask for the first or the
    // latest one.
    ads.events.add([this](cb::AdEvent e, int placement) { events.push_back({e, placement}); });
  }
  ~Ads() override { cb::Log::setQuiet(false); }
  void advance(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world.frame(kFrame);
  }
  // Needs at least one logged request, because `back()` on an empty log is undefined.
  const std::string& lastOutcome() const { return ads.log().back().outcome; }

  cb::World world;
  cb::AdService& ads = world.service<cb::AdService>();
  std::vector<std::pair<cb::AdEvent, int>> events;
};

TEST_F(Ads, RequestsBeforeInitialisationAreLoggedAndRefused) {
  ads.showBanner(2);
  ads.showInterstitial(2);
  EXPECT_EQ(ads.banner(), nullptr);
  EXPECT_EQ(ads.interstitial(), nullptr);
  // Refused requests are logged like others, and they raise no event: the first event recorded
  // below is the initialisation.
  ASSERT_EQ(ads.log().size(), 2u);
  EXPECT_EQ(lastOutcome(), "refused: not initialised");
  ads.initialise(true);
  EXPECT_TRUE(ads.consent());
  ads.showBanner(2);
  EXPECT_NE(ads.banner(), nullptr);
  EXPECT_EQ(events.front().first, cb::AdEvent::Initialised);
}

TEST_F(Ads, APlacementChoosesTheBannerCornerAndTheInterstitialStyle) {
  ads.initialise(false);
  struct Case {
    int placement;
    cb::BannerSlot slot;
    cb::AdEvent shown;
  };
  // Placement 42 has no entry and falls back to the top right corner and the picture style, the
  // same as placement 0. The style also decides which event is raised.
  const Case cases[] = {{0, cb::BannerSlot::TopRight, cb::AdEvent::InterstitialShown},
                        {1, cb::BannerSlot::TopLeft, cb::AdEvent::VideoShown},
                        {3, cb::BannerSlot::Bottom, cb::AdEvent::PopupShown},
                        {42, cb::BannerSlot::TopRight, cb::AdEvent::InterstitialShown}};
  for (const Case& c : cases) {
    // The banner of the previous round is still up; a new request replaces it without a hide in
    // between.
    ads.showBanner(c.placement);
    ASSERT_NE(ads.banner(), nullptr);
    EXPECT_EQ(ads.banner()->slot, c.slot) << c.placement;
    ads.showInterstitial(c.placement);
    EXPECT_EQ(events.back(), std::make_pair(c.shown, c.placement));
    // The ad must be closed before the next round, which would otherwise be refused, and closing
    // works only once the countdown is over. The extra tenth of a second absorbs rounding in the
    // summed frames.
    advance(ads.config().interstitialCountdown + 0.1f);
    EXPECT_TRUE(ads.closeInterstitial());
  }
}

TEST_F(Ads, AnInterstitialClosesOnlyAfterItsCountdownOfRealTime) {
  ads.initialise(false);
  // Stops game time, as a pause would. The countdown has to run on regardless, or an ad shown
  // during a pause could not be closed.
  world.time().setTimeScale(0);
  ads.showInterstitial(0);
  ads.showInterstitial(0);
  EXPECT_EQ(lastOutcome(), "refused: a full-screen ad is showing");
  EXPECT_FLOAT_EQ(ads.interstitialCountdown(), ads.config().interstitialCountdown);
  // Stops 0.2 seconds short, where closing must still fail; the next 0.3 seconds end 0.1 past the
  // countdown. The remaining time is then exactly 0, so it does not run below zero.
  advance(ads.config().interstitialCountdown - 0.2f);
  EXPECT_GT(ads.interstitialCountdown(), 0);
  EXPECT_FALSE(ads.closeInterstitial());
  advance(0.3f);
  EXPECT_EQ(ads.interstitialCountdown(), 0);
  ads.clickAd(cb::AdFormat::Interstitial, 0);
  EXPECT_EQ(events.back().first, cb::AdEvent::InterstitialClicked);
  EXPECT_TRUE(ads.closeInterstitial());
  EXPECT_EQ(ads.interstitial(), nullptr);
}

// Walks through the life of a rewarded video twice, once closed early and once watched to the end.
// Loading takes time and is tracked by placement.
TEST_F(Ads, ARewardedVideoLoadsPlaysAndPaysOnlyWhenWatched) {
  ads.initialise(false);
  ads.showRewardedVideo(5);
  EXPECT_EQ(lastOutcome(), "refused: not loaded");
  ads.loadRewardedVideo(5);
  EXPECT_FALSE(ads.isRewardedVideoReady(5));
  advance(ads.config().rewardedVideoLoadSeconds + 0.1f);
  EXPECT_TRUE(ads.isRewardedVideoReady(5));
  EXPECT_FALSE(ads.isRewardedVideoReady(6)) << "by placement";
  ads.showRewardedVideo(5);
  // Showing uses up the loaded video, which is why the second half has to load again before it can
  // show.
  EXPECT_FALSE(ads.isRewardedVideoReady(5)) << "a shown video is used up";
  advance(1);
  ads.closeRewardedVideo();
  EXPECT_EQ(events.back(), std::make_pair(cb::AdEvent::RewardedVideoClosedEarly, 5));

  ads.loadRewardedVideo(5);
  advance(ads.config().rewardedVideoLoadSeconds + 0.1f);
  ads.showRewardedVideo(5);
  advance(ads.config().rewardedVideoSeconds + 0.1f);
  // A finished video stays open until it is closed. Running out raises the completed event; the
  // reward event follows only on closing, so a listener that pays must wait for the latter.
  ASSERT_NE(ads.rewardedVideo(), nullptr);
  EXPECT_TRUE(ads.rewardedVideo()->completed);
  EXPECT_EQ(events.back().first, cb::AdEvent::RewardedVideoCompleted);
  ads.closeRewardedVideo();
  EXPECT_EQ(events.back(), std::make_pair(cb::AdEvent::RewardEarned, 5));
}

TEST_F(Ads, BannersOutliveSceneChangesAreaAdsGoWithTheirWidgets) {
  ads.initialise(false);
  world.scenes().setBuildList({{"A", ""}, {"B", ""}});
  world.scenes().setBuilder([](const cb::SceneEntry&, cb::Scene&) { return true; });
  world.scenes().loadScene(0);
  world.frame(kFrame);
  cb::Object& hidden = world.scene().createObject("Hidden");
  // An inactive object cannot host a native ad: the request ends in a failure event, and the
  // object adds nothing to the count checked below.
  hidden.setActive(false);
  ads.showNativeAd(2, hidden);
  EXPECT_EQ(events.back().first, cb::AdEvent::NativeFailedToLoad);
  cb::Object& panel = world.scene().createObject("Panel");
  // The second request for placement 2 replaces the first instead of adding to it, while icon ads
  // for placements 2 and 4 stand side by side.
  ads.showNativeAd(2, panel);
  ads.showNativeAd(2, panel);
  ads.showIconAd(2, panel);
  ads.showIconAd(4, panel);
  EXPECT_EQ(ads.nativeAds().size(), 1u) << "one native ad per placement";
  EXPECT_EQ(ads.iconAds().size(), 2u);
  ads.showBanner(3);
  // The panel goes with its scene and takes its ads along. The banner belongs to no object of the
  // scene, so it stays.
  world.scenes().loadScene(1);
  world.frame(kFrame);
  EXPECT_NE(ads.banner(), nullptr);
  EXPECT_TRUE(ads.nativeAds().empty());
  EXPECT_TRUE(ads.iconAds().empty());
}

TEST_F(Ads, TheLogKeepsItsLastRequestsAndThePageShowsTheNewestFirst) {
  // The service is not initialised yet, but refused requests are logged as well, so this fills the
  // log past its limit and the oldest entries must drop out.
  for (std::size_t i = 0; i < cb::AdService::kLogSize + 10; ++i) ads.hideBanner();
  ads.initialise(false);
  ads.showBanner(7);
  EXPECT_EQ(ads.log().size(), cb::AdService::kLogSize);
  std::vector<cb::InspectorPage::Row> rows;
  ads.pageRows(rows);
  EXPECT_EQ(rows[1].value, "placement 7");
  // The log rows are the ones whose label ends in " s", so the first match is the top of the log.
  // It must be the banner request made last, not one of the many hides.
  const auto newest =
      std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.label.ends_with(" s"); });
  ASSERT_NE(newest, rows.end());
  EXPECT_EQ(newest->value, "show banner at 7: shown");
}

class AdConfigFile : public ::testing::Test {
 protected:
  AdConfigFile() {
    cb::Log::setQuiet(true);
    cb::Log::clearRecent();
  }
  // Removing the file is harmless when a test never wrote one: `remove` then returns false and
  // does not throw.
  ~AdConfigFile() override {
    cb::Log::setQuiet(false);
    std::filesystem::remove(file);
  }
  cb::AdConfig load(const std::string& text) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the loader opens it. Opening truncates, so a test can load several texts in
    // turn.
    std::ofstream(file) << text;
    return cb::loadAdConfig(file);
  }
  std::filesystem::path file = std::filesystem::temp_directory_path() /
                               ("citybus_ads_" + std::to_string(::getpid()) + ".json");
};

TEST_F(AdConfigFile, ReadsPlacementsLinksAndTheErrorSwitch) {
  const cb::AdConfig c = load(R"({
    "raiseErrors": ["show banner"],
    "interstitialCountdown": 4,
    "links": {"rateUs": "https://example.org/r", "privacyPolicy": "https://example.org/p"},
    "houseAds": [{"title": "A"}, {"title": "B"}],
    "placements": [{"number": 7, "name": "home", "banner": "topLeft", "interstitial": "video",
                    "houseAd": 1}]
  })");
  EXPECT_FLOAT_EQ(c.interstitialCountdown, 4);
  EXPECT_EQ(c.rateUsLink, "https://example.org/r");
  EXPECT_EQ(c.privacyPolicyLink, "https://example.org/p");
  // A list makes just the named requests fail, whereas `true`, tried at the end, makes any request
  // fail.
  EXPECT_TRUE(c.fails("show banner"));
  EXPECT_FALSE(c.fails("hide banner"));
  ASSERT_EQ(c.placements.size(), 1u);
  EXPECT_EQ(c.placement(7).banner, cb::BannerSlot::TopLeft);
  EXPECT_EQ(c.placement(7).interstitial, cb::InterstitialStyle::Video);
  // Indices start at 0, so 1 is the second of the two house ads above. It would be rejected if the
  // list were shorter.
  EXPECT_EQ(c.placement(7).houseAd, 1);
  EXPECT_FALSE(cb::Log::contains(cb::LogLevel::Error, ""));
  EXPECT_TRUE(load(R"({"raiseErrors": true})").fails("anything"));
}

TEST_F(AdConfigFile, BadValuesGetALineEachAndKeepTheirDefaults) {
  struct Case {
    const char* text;
    const char* line;
  };
  // Each text breaks one rule and is paired with a part of the message it must cause. "soon" is of
  // the wrong kind, while 1e9 is a number but lies out of range.
  const Case cases[] = {
      {R"({"placements": [ {"number": 1,})", "citybus_ads_"},  // the file's name, then its line
      {R"({"interstitialCountdown": "soon"})", "'interstitialCountdown' has the wrong kind"},
      {R"({"interstitialCountdown": 1e9})", "must be from 0 to 60 seconds"},
      {R"({"placements": [{"banner": "middle"}]})", "'banner' names no known choice"},
      {R"({"placements": [{"houseAd": 3}]})", "'houseAd' is not the index of a house ad"},
      {R"({"raiseErrors": "yes"})", "'raiseErrors' must be true, false or a list"},
      {R"([1, 2])", "is not an object"},
  };
  for (const Case& c : cases) {
    // Cleared in each round, so a line from an earlier text cannot satisfy a later one.
    cb::Log::clearRecent();
    const cb::AdConfig config = load(c.text);
    EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, c.line)) << c.text;
    // Compared with a fresh configuration instead of a fixed number, so the default may change
    // without breaking the test.
    EXPECT_FLOAT_EQ(config.interstitialCountdown, cb::AdConfig{}.interstitialCountdown) << c.text;
    // A switch that cannot be understood must not make requests fail.
    EXPECT_TRUE(config.failingRequests.empty()) << c.text;
  }
}

}  // namespace
