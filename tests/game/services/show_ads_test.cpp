/*
 * Covers the components that place ads and send analytics events as their panels appear. ShowAds
 * works through the facade when there is one and leaves its own placement in the facade's
 * SceneIndex, where later callers find it; its events go out with or without a facade. Tests
 * therefore set a component's fields on an inactive object and activate it afterwards. Results are
 * compared as slices of the ad log and as the names of queued events.
 */
#include "game/services/show_ads.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "engine/io/scene_file.hpp"
#include "game/services/loading_ad.hpp"
#include "game/services/loadingbarads.hpp"
#include "game/services/quillop_ad_holders.hpp"
#include "game/state/store_keys.hpp"
#include "services_fixture.hpp"

namespace {

using svctest::Request;
using svctest::Requests;

class Placements : public svctest::Services {
 protected:
  game::ShowAds& showAds(bool banner, bool interstitial, bool quamber, int sceneIndex,
                         const std::string& prefix) {
    cb::Object& o = world.scene().createObject("Ads");
    // ShowAds reads its fields when its object becomes active, so the object stays inactive until
    // all of them are set. Activating it earlier would place ads from the default values.
    o.setActive(false);
    auto& s = o.addComponent<game::ShowAds>();
    s.banner = banner;
    s.interstitial = interstitial;
    s.quamber = quamber;
    s.sceneIndex = sceneIndex;
    s.quamberString = prefix;
    o.setActive(true);
    return s;
  }
};

struct ShownCase {
  const char* name;
  bool facade, banner, interstitial, quamber;
  const char* prefix;
  int levelNumber;  // -1: absent from the store
  Requests expected;
  std::vector<std::string> events;
  // GoogleTest finds this friend through the argument's type and prints the case's name in its
  // messages instead of the raw bytes.
  friend void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.name; }
};

// Placements supplies the world and showAds(), and the second base supplies GetParam().
class Shown : public Placements, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(Shown, PlacesItsAdsAndSendsItsEvent) {
  const ShownCase& c = GetParam();
  // The facade starts at 9 while the panel uses 5, so the final check on SceneIndex proves that
  // ShowAds wrote its placement.
  if (c.facade) startFacade(9);
  // With -1 the key is never written. It then reads as 0, which is why the last case expects the
  // event "0".
  if (c.levelNumber >= 0) game::write(world.store(), game::keys::level_number, c.levelNumber);
  const std::size_t from = ads().log().size();
  game::ShowAds& s = showAds(c.banner, c.interstitial, c.quamber, 5, c.prefix);
  EXPECT_EQ(requests(from), c.expected);
  EXPECT_EQ(designEvents(), c.events);
  // Holds without a facade too: the instance is set by the panel itself.
  EXPECT_EQ(game::ShowAds::instance.get(), &s);
  if (c.facade) {
    EXPECT_EQ(game::QuillopAds::Instance(world)->SceneIndex, 5);
  }
}

// With a banner the log shows two hides: ShowAds makes one whatever its flags are, and the facade
// makes another before it shows the banner. Event names join the prefix and the level number, with
// spaces turned into underscores, so "Main Menu " and 2 give "Main_Menu_2".
INSTANTIATE_TEST_SUITE_P(
    ShowAds, Shown,
    ::testing::Values(ShownCase{"BannerAndInterstitial",
                                true,
                                true,
                                true,
                                true,
                                "Level_",
                                3,
                                {{"hide banner", -1},
                                 {"hide banner", -1},
                                 {"show banner", 5},
                                 {"show interstitial", 5}},
                                {"Level_3"}},
                      ShownCase{"NeitherStillHidesTheBanner",
                                true,
                                false,
                                false,
                                false,
                                "x",
                                3,
                                {{"hide banner", -1}},
                                {}},
                      ShownCase{"InterstitialOnly",
                                true,
                                false,
                                true,
                                false,
                                "",
                                0,
                                {{"hide banner", -1}, {"show interstitial", 5}},
                                {}},
                      ShownCase{"NoFacadeTheEventStillGoes",
                                false,
                                true,
                                true,
                                true,
                                "Main Menu ",
                                2,
                                {},
                                {"Main_Menu_2"}},
                      ShownCase{
                          "EmptyPrefixAbsentKey", false, false, false, true, "", -1, {}, {"0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Placements, ShowingThePanelAgainRepeatsItsAds) {
  startFacade();
  game::ShowAds& s = showAds(false, true, true, 2, "shop_");
  // This close comes before the countdown has run, and its result is not checked. Once the
  // countdown and 0.1 s more have passed, the close has to succeed, so that no interstitial is
  // still open when the panel is shown again.
  ads().closeInterstitial();
  advance(ads().config().interstitialCountdown + 0.1f);
  ASSERT_TRUE(ads().closeInterstitial());
  const std::size_t from = ads().log().size();
  s.object().setActive(false);
  s.object().setActive(true);
  EXPECT_EQ(requests(from), (Requests{{"hide banner", -1}, {"show interstitial", 2}}));
  // No level number was written, so both showings send the prefix followed by 0.
  EXPECT_EQ(designEvents(), (std::vector<std::string>{"shop_0", "shop_0"}));
}

TEST_F(Placements, ForinterstitialLeavesItsPlacementForTheNextCaller) {
  game::QuillopAds& facade = startFacade(1);
  game::ShowAds& s = showAds(false, false, false, 1, "");
  const std::size_t from = ads().log().size();
  // The facade started at 1, but forinterstitial stores 6 in it and does not put the old value
  // back. The rewarded video that follows is therefore loaded at 6.
  s.forinterstitial(6);
  facade.LoadRewardedVideo();  // the garage sets no placement of its own
  EXPECT_EQ(requests(from), (Requests{{"show interstitial", 6}, {"load rewarded video", 6}}));
  EXPECT_EQ(facade.SceneIndex, 6);
}

TEST_F(Placements, TheResumeBannerIsAtPlacementThree) {
  game::ShowAds& s = showAds(false, false, false, 1, "");
  s.AdOnResume();  // no facade: nothing, and no harm
  EXPECT_TRUE(requests().empty());
  game::QuillopAds& facade = startFacade(8);
  const std::size_t from = ads().log().size();
  // Reached through the static instance, which still points to the panel created before the
  // facade. The call looks the facade up anew, so one started later is used.
  game::ShowAds::instance->AdOnResume();
  EXPECT_EQ(requests(from),
            (Requests{{"hide banner", -1}, {"hide banner", -1}, {"show banner", 3}}));
  EXPECT_EQ(facade.SceneIndex, 3);
}

TEST_F(Placements, DesignEventStepsNameTheirEventsFromTheStore) {
  game::ShowAds& s = showAds(false, false, false, 0, "");
  game::write(world.store(), game::keys::CurrentLevel, 12);
  game::write(world.store(), game::keys::SelectedBus, 7);
  // The three steps differ in what they append: forquamber the current level (12), forquamberthree
  // nothing, and forquambercar the selected bus (7). Spaces become underscores in the first two,
  // and in the string passed to a call by name.
  s.forquamber("level start ");
  s.forquamberthree("garage opened");
  s.forquambercar("bus_");
  s.call("forquamberthree", std::string("from a button"));
  EXPECT_EQ(designEvents(), (std::vector<std::string>{"level_start_12", "garage_opened", "bus_7",
                                                      "from_a_button"}));
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Info, "design event garage_opened"));
}

TEST_F(Placements, AnAnalyticsErrorBecomesADebugLine) {
  // The process id keeps test runs at the same time out of each other's folder, and the removal
  // clears what an earlier run with the same id may have left.
  const auto folder = std::filesystem::temp_directory_path() /
                      ("citybus_analytics_unwritable_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  world.service<cb::AnalyticsService>().open(folder);
  // A folder where the queue file should be: every append fails.
  std::filesystem::create_directories(folder / cb::AnalyticsService::kQueueFile);
  game::ShowAds& s = showAds(false, false, false, 0, "");
  s.forquamberthree("lost");
  // The failed write is logged at Info level, not as an error, and the event's own line still
  // appears, so a lost event does not disturb the game.
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Info, "analytics: cannot write"));
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Info, "design event lost"));
  EXPECT_FALSE(cb::Log::contains(cb::LogLevel::Error, "analytics"));
  std::filesystem::remove_all(folder);
}

TEST_F(Placements, LoadingBannerTakesItsCornerAndTheIconMakesWay) {
  startFacade(4);
  cb::Object& icon = world.scene().createObject("Icon");
  // The icon's object is active, so adding the component places its ad at once; this needs the
  // facade started above.
  auto& holder = icon.addComponent<game::QuillopIconAd>();
  ASSERT_EQ(ads().iconAds().size(), 1u);
  struct Case {
    game::BannerPostion position;
    int placement;
  };
  for (const Case c :
       {Case{game::BannerPostion::TopRight, 0}, Case{game::BannerPostion::TopLeft, 1}}) {
    cb::Object& panel = world.scene().createObject("Loading");
    panel.setActive(false);
    panel.addComponent<game::LoadingAd>().BigBannerPostion = c.position;
    const std::size_t from = ads().log().size();
    panel.setActive(true);
    // Only the first two requests have a fixed place here, because removing the icon ad may add
    // more after them.
    const Requests made = requests(from);
    ASSERT_GE(made.size(), 2u);
    EXPECT_EQ(made[0], (Request{"hide banner", -1}));
    EXPECT_EQ(made[1], (Request{"show banner", c.placement}));
    EXPECT_TRUE(ads().iconAds().empty()) << "the icon ad is removed";
    EXPECT_TRUE(holder.isActiveAndEnabled()) << "its holder stays";
    // The panel goes with the next frame and takes its banner along, so the second case starts
    // without one.
    world.destroy(panel);
    world.frame(svctest::kFrame);
    EXPECT_EQ(ads().banner(), nullptr) << "destroyed with its panel";
  }
}

TEST_F(Placements, ASceneNamesTheLoadingBannersCornerAndNothingElse) {
  // A format string in which %s stands for the corner's name. The finished text must fit the 256
  // bytes of the buffer, as snprintf cuts off the rest.
  const char* kScene = R"({"objects": [{"name": "Loading", "active": false, "components": [
    {"type": "LoadingAd", "BigBannerPostion": "%s"}]}]})";
  char text[256];
  std::snprintf(text, sizeof text, kScene, "TopRight");
  ASSERT_TRUE(cb::loadSceneText(text, "loading.json", world.scene(), CITYBUS_CONTENT_DIR));
  cb::Object* loading = world.scene().findPath("Loading");
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->getComponent<game::LoadingAd>()->BigBannerPostion,
            game::BannerPostion::TopRight);
  std::snprintf(text, sizeof text, kScene, "Middle");
  // An unknown corner name makes the whole load fail, and the error names the file given here.
  EXPECT_FALSE(cb::loadSceneText(text, "middle.json", world.scene(), CITYBUS_CONTENT_DIR));
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "middle.json"));
}

TEST_F(Placements, LoadingbaradsHidesItselfAfterThreeRealSecondsEvenWhilePaused) {
  cb::Object& bar = world.scene().createObject("AdBar");
  bar.addComponent<game::Loadingbarads>();
  // Stops game time, so only a timer on real time can hide the bar.
  world.time().setTimeScale(0);
  // Checks on both sides of the limit: 0.1 s before it the bar is still shown, and after 0.2 s
  // more it must be gone.
  advance(game::Loadingbarads::kShownFor - 0.1f);
  EXPECT_TRUE(bar.activeSelf());
  advance(0.2f);
  EXPECT_FALSE(bar.activeSelf());
  // Shown again, it goes again.
  bar.setActive(true);
  // The full time has to pass again, so each showing starts a new count.
  advance(game::Loadingbarads::kShownFor + 0.1f);
  EXPECT_FALSE(bar.activeSelf());
}

}  // namespace
