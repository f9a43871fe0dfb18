/*
 * Covers two arcade menus: the main one with its panels, rating, sound switch and links, and the
 * race menu with its scene jumps and banner request. Both fixtures wire the menu, run one frame
 * and then press buttons as direct method calls. Results are read from panel visibility, the click
 * sound, the store, opened links and the next scene. The rating flag in the store links several
 * steps, since it decides whether a rate tap offers stars or thanks.
 */
#include "game/arcade/main_menu.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "arcade_fixture.hpp"
#include "game/arcade/main_menu_script.hpp"
#include "game/services/quillop_ads.hpp"
#include "game/state/store_keys.hpp"
#include "platform/ads/ad_service.hpp"

namespace {

using arcade_test::expectSceneChangeAfter;

constexpr const char* kRateLink = "https://example.org/rate-arcade";
constexpr const char* kPrivacyLink = "https://example.org/privacy";

/// The arcade menu with its panels, the rate panel's card holding the five star buttons, the
/// five star images and the two answers (children 5 and 6) as a scene lays them out.
struct ArcadeMenu : arcade_test::ArcadeTest {
  // Runs before each test body, so the links are already in the ad service when a menu asks for
  // one.
  ArcadeMenu() {
    cb::AdConfig config;
    config.ratingPageLink = kRateLink;
    config.privacyPolicyLink = kPrivacyLink;
    world.service<cb::AdService>().configure(config);
  }

  game::mainMenuScript& open() {
    auto& menu = make("Menu").addComponent<game::mainMenuScript>();
    menu.mainPanel = &make("MainPanel");
    menu.exitpanel = &make("Exit", false);
    menu.setting = &make("Settings", false);
    menu.thankspanel = &make("Thanks", false);
    menu.loading = &make("Loading", false);
    menu.buttonsound = &clickObject;
    cb::Object& rate = make("RateUs", false);
    // The card has to be child 0 of the rate panel, and its star buttons have to precede the
    // answers so that these land on indices 5 and 6.
    cb::Object& card = make("Card", true, &rate);
    for (int i = 0; i < 5; ++i) make("StarButton" + std::to_string(i), true, &card);
    make("GoodAnswer", false, &card);
    make("PoorAnswer", false, &card);
    menu.rateuspanel = &rate;
    cb::Object& stars = make("Stars");
    // All stars begin hidden, so those that are visible later were shown by a tap.
    for (int i = 0; i < 5; ++i) make("Star" + std::to_string(i), false, &stars);
    menu.starsToshow = &stars;
    frames(1);
    // The result is dropped on purpose: this clears any click heard while opening, so the next
    // check speaks only for the button under test.
    clicked();
    return menu;
  }
  static int starsShown(const game::mainMenuScript& menu) {
    int n = 0;
    // An active star adds one and a hidden star adds zero.
    for (cb::Object* star : menu.starsToshow->children()) n += star->activeSelf();
    return n;
  }
  static bool answerShown(const game::mainMenuScript& menu, int child) {
    return menu.rateuspanel->child(0)->child(child)->activeSelf();
  }
};

TEST_F(ArcadeMenu, EveryCreationForgetsTheRatingOfTheLastVisit) {
  // Stands for a rating given on an earlier visit. Opening the menu must write 0 over it, so
  // thanks are limited to the visit in which the player rated.
  world.store().setInt("rateus", 1);
  open();
  EXPECT_EQ(world.store().getInt("rateus", -1), 0);
}

struct Rating {
  const char* name;
  // Zero-based, so the number of stars shown is one more than this.
  int star;  // the tapped star, from 0
  int shown;
  bool good;  // child 5 rather than child 6
};

class RateStars : public ArcadeMenu, public ::testing::WithParamInterface<Rating> {};

TEST_P(RateStars, ShowTheStarsUpToTheTappedOneAndTheAnswerForTheRating) {
  const Rating& row = GetParam();
  game::mainMenuScript& menu = open();
  menu.rateus();
  // Lights all five stars and the good answer first. A following tap on star 0 must therefore hide
  // four stars and swap child 5 for child 6, which a menu that only ever shows things would fail.
  menu.rateusStars(4);  // an earlier tap is replaced
  menu.rateusStars(row.star);
  EXPECT_TRUE(clicked());
  EXPECT_EQ(starsShown(menu), row.shown);
  EXPECT_EQ(answerShown(menu, 5), row.good);
  EXPECT_EQ(answerShown(menu, 6), !row.good);
}

// The answer changes between the third and fourth star: index 2 shows three stars with child 6,
// index 3 shows four with child 5.
INSTANTIATE_TEST_SUITE_P(Taps, RateStars,
                         ::testing::Values(Rating{"First", 0, 1, false},
                                           Rating{"Third", 2, 3, false},
                                           Rating{"Fourth", 3, 4, true},
                                           Rating{"Fifth", 4, 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArcadeMenu, RatingOpensTheStoreAndTheNextRateTapOfTheVisitThanks) {
  game::mainMenuScript& menu = open();
  menu.rateus();
  EXPECT_TRUE(clicked());
  EXPECT_FALSE(menu.mainPanel->activeSelf());
  EXPECT_TRUE(menu.rateuspanel->activeSelf());
  menu.rateusStars(4);
  // Opens the link, stores the rating and returns to the main panel in one step. The next rate tap
  // finds the stored 1 and goes to the thanks panel instead.
  menu.rateusLink();
  EXPECT_EQ(world.app().openedUrls(), std::vector<std::string>{kRateLink});
  EXPECT_EQ(world.store().getInt("rateus"), 1);
  EXPECT_FALSE(menu.rateuspanel->activeSelf());
  EXPECT_TRUE(menu.mainPanel->activeSelf());
  menu.rateus();
  EXPECT_TRUE(menu.thankspanel->activeSelf());
  EXPECT_FALSE(menu.rateuspanel->activeSelf());
  menu.crossThankspanel();
  EXPECT_FALSE(menu.thankspanel->activeSelf());
  EXPECT_TRUE(menu.mainPanel->activeSelf());
}

struct Close {
  const char* name;
  void (game::mainMenuScript::*button)();
  // The difference between the two ways out: one records the player as having rated, the other
  // does not.
  int rated;  // "rateus" afterwards
};

class ClosingTheRating : public ArcadeMenu, public ::testing::WithParamInterface<Close> {};

TEST_P(ClosingTheRating, TakesAwayTheStarsAndTheAnswers) {
  game::mainMenuScript& menu = open();
  menu.rateus();
  // Puts stars and an answer on show, so that there is something for the closing button to take
  // away.
  menu.rateusStars(3);
  clicked();
  (menu.*GetParam().button)();
  EXPECT_TRUE(clicked());
  EXPECT_EQ(starsShown(menu), 0);
  EXPECT_FALSE(answerShown(menu, 5));
  EXPECT_FALSE(answerShown(menu, 6));
  EXPECT_FALSE(menu.rateuspanel->activeSelf());
  EXPECT_TRUE(menu.mainPanel->activeSelf());
  EXPECT_EQ(world.store().getInt("rateus"), GetParam().rated);
  // Neither button leads to the rating page, even though Thanks stores a 1.
  EXPECT_TRUE(world.app().openedUrls().empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, ClosingTheRating,
                         ::testing::Values(Close{"Thanks", &game::mainMenuScript::thanks, 1},
                                           Close{"Cross", &game::mainMenuScript::crossbtnRateUS,
                                                 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArcadeMenu, PanelsOpenOverTheMainPanelAndCloseBackToIt) {
  // Holds pointers to members, so one loop can press a button pair and look at the panel that
  // belongs to it.
  struct Case {
    const char* name;
    void (game::mainMenuScript::*open)();
    void (game::mainMenuScript::*close)();
    cb::Ref<cb::Object> game::mainMenuScript::*panel;
  };
  // Settings appears twice because two different buttons close it, and both must lead back to the
  // main panel.
  const Case cases[] = {
      {"settings", &game::mainMenuScript::settings, &game::mainMenuScript::crossSetting,
       &game::mainMenuScript::setting},
      {"settings and cross", &game::mainMenuScript::settings, &game::mainMenuScript::crossbtn,
       &game::mainMenuScript::setting},
      {"exit", &game::mainMenuScript::Exit, &game::mainMenuScript::no,
       &game::mainMenuScript::exitpanel},
  };
  // One menu serves every case, so a pair that failed to restore the panels would also upset the
  // next.
  game::mainMenuScript& menu = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (menu.*c.open)();
    EXPECT_TRUE(clicked());
    EXPECT_TRUE((menu.*c.panel)->activeSelf());
    EXPECT_FALSE(menu.mainPanel->activeSelf());
    (menu.*c.close)();
    EXPECT_TRUE(clicked());
    EXPECT_FALSE((menu.*c.panel)->activeSelf());
    EXPECT_TRUE(menu.mainPanel->activeSelf());
  }
  // Opening the exit panel and answering no must not have asked the app to quit.
  EXPECT_FALSE(world.app().quitRequested());
}

TEST_F(ArcadeMenu, TheSoundSwitchOutlivesTheMenuAndClicksEitherWay) {
  game::mainMenuScript& menu = open();
  // The click is expected even though this very press turned the arcade sound off.
  menu.soundOFF();
  EXPECT_FALSE(game::mainMenuScript::soundOn_off);
  EXPECT_TRUE(clicked());
  menu.soundON();
  EXPECT_TRUE(game::mainMenuScript::soundOn_off);
  EXPECT_TRUE(clicked());
}

TEST_F(ArcadeMenu, PlayOpensBuildSceneFiveTwoSecondsLater) {
  game::mainMenuScript& menu = open();
  menu.PlayBtn();
  EXPECT_TRUE(clicked());
  EXPECT_TRUE(menu.loading->activeSelf());
  EXPECT_FALSE(menu.mainPanel->activeSelf());
  // Index and name are read after this wait, and they must agree on the same scene.
  expectSceneChangeAfter(secondsToSceneChange(), 2);
  EXPECT_EQ(world.scenes().activeBuildIndex(), 5);
  EXPECT_EQ(sceneName(), "car selection");
}

TEST_F(ArcadeMenu, YesQuitsPrivacyOpensItsPageMoreGamesOnlyClicks) {
  game::mainMenuScript& menu = open();
  // Pressed before the privacy button, so the list of opened links can still be checked as empty.
  menu.moregames();
  EXPECT_TRUE(clicked());
  EXPECT_TRUE(world.app().openedUrls().empty());
  menu.privacy();
  EXPECT_TRUE(clicked());
  EXPECT_EQ(world.app().openedUrls(), std::vector<std::string>{kPrivacyLink});
  EXPECT_FALSE(world.app().quitRequested());
  menu.yes();
  EXPECT_TRUE(clicked());
  EXPECT_TRUE(world.app().quitRequested());
}

struct RaceMenu : arcade_test::ArcadeTest {
  game::main_menu& open() {
    auto& menu = make("Race").addComponent<game::main_menu>();
    menu.loading = &make("Loading", false);
    menu.btn_sound = &clickObject;
    frames(1);
    clicked();
    return menu;
  }
};

TEST_F(RaceMenu, AsksForTheArcadeBannerWhenAFacadeIsThere) {
  make("Ads").addComponent<game::QuillopAds>();
  // Lets the facade finish its own start, so requests it makes by itself fall before the count
  // taken below.
  frames(1);  // the facade's own start
  // A reference and not a copy, so requests made after this line show up in it.
  const auto& log = world.service<cb::AdService>().log();
  const std::size_t before = log.size();
  open();
  ASSERT_EQ(game::QuillopAds::Instance(world)->SceneIndex, 1);
  std::vector<std::string> asked;
  for (std::size_t i = before; i < log.size(); ++i)
    asked.push_back(log[i].what + " " + std::to_string(log[i].placement));
  // Order counts as well as content: two hide requests with placement -1 come first, then the
  // banner for placement 1. Hiding last would leave no banner on the screen.
  EXPECT_EQ(asked, (std::vector<std::string>{"hide banner -1", "hide banner -1", "show banner 1"}));
}

TEST_F(RaceMenu, RaceShowsTheLoadingOverlayAndOpensTheCarsATenthOfASecondLater) {
  game::main_menu& menu = open();
  menu.racebtn();
  EXPECT_TRUE(clicked());
  EXPECT_TRUE(menu.loading->activeSelf());
  expectSceneChangeAfter(secondsToSceneChange(), 0.1f);
  EXPECT_EQ(sceneName(), "car selection");
}

struct Jump {
  const char* name;
  void (game::main_menu::*button)();
  // Compared exactly, including the two spaces in the main menu's scene name.
  const char* next;
};

class RaceMenuJumps : public RaceMenu, public ::testing::WithParamInterface<Jump> {};

// Unlike the race button, these expect a wait of zero, so no loading delay may come before the
// change.
TEST_P(RaceMenuJumps, LoadTheirSceneAtOnce) {
  (open().*GetParam().button)();
  expectSceneChangeAfter(secondsToSceneChange(), 0);
  EXPECT_EQ(sceneName(), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, RaceMenuJumps,
    ::testing::Values(Jump{"Restart", &game::main_menu::restart_btn, "game play"},
                      Jump{"Home", &game::main_menu::go_to_home, "main  menu"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaceMenu, LinksOpenTheirAccountTheOtherButtonsOnlyClick) {
  game::main_menu& menu = open();
  // These three have nothing to show beyond the click. The later comparison with a single opened
  // link also proves that none of them opened one.
  for (auto button :
       {&game::main_menu::more_games, &game::main_menu::store, &game::main_menu::settings}) {
    (menu.*button)();
    EXPECT_TRUE(clicked());
  }
  menu.open_link("https://example.org/maker");
  EXPECT_EQ(world.app().openedUrls(), std::vector<std::string>{"https://example.org/maker"});
  EXPECT_FALSE(world.app().quitRequested());
  menu.yes();
  EXPECT_TRUE(world.app().quitRequested());
  // Checked at the end, so it covers every button pressed above: none of them may have queued a
  // scene change.
  EXPECT_FALSE(world.scenes().changePending());
}

}  // namespace
