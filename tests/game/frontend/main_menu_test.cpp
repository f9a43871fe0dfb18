/*
 * Tests the main menu with its rate and exit dialogs, and the slideshow of four pictures.
 * MainMenu::open() wires the menu and runs the frame in which it reads the opening counter from
 * the store, decides between the rate dialog and the buttons, and stores the next count. Tests
 * that need a certain opening therefore write the counter first, or restart the world over the
 * same save folder. Button methods are called directly, while the back key goes through the input
 * system and needs frames to be noticed. The slideshow tests need no store and depend on game time
 * alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/log.hpp"
#include "game/frontend/main_menu_animation_script.hpp"
#include "game/frontend/main_menu_script_new.hpp"
#include "game/state/store_keys.hpp"
#include "platform/ads/ad_service.hpp"
#include "screen_fixture.hpp"

namespace {

using frontend_test::expectSceneChangeAfter;
using frontend_test::kFrame;

constexpr const char* kRating = "https://example.org/rating";
constexpr const char* kStore = "https://example.org/store";

class MainMenu : public frontend_test::ScreenTest {
 protected:
  /// Opens the main menu in the current process: its dialogs start shown, as a scene may
  /// leave them, and its buttons hidden.
  game::MainMenuScriptNew& open() {
    cb::AdConfig config;
    config.ratingPageLink = kRating;
    config.storePageLink = kStore;
    world().service<cb::AdService>().configure(config);
    menu = &object("Menu").addComponent<game::MainMenuScriptNew>();
    menu->Loading = &hidden("Loading");
    wireLoadingBar(*menu, menu->Loading.get());
    menu->MainMenuButtons = &hidden("Buttons");
    menu->RateUsDialog = &object("Rate");
    menu->ExitDialog = &object("Exit");
    // The dialogs are shown and the buttons hidden up to this point, so the states checked
    // afterwards come from the menu's start and not from the setup.
    world().frame(kFrame);
    return *menu;
  }
  bool shown(const cb::Ref<cb::Object>& o) const { return o->activeSelf(); }
  // One frame with the key down and one with it up, so the menu sees a complete press and a later
  // call counts as a new one.
  void pressBack() {
    world().input().setKey(cb::Key::Escape, true);
    world().frame(kFrame);
    world().input().setKey(cb::Key::Escape, false);
    world().frame(kFrame);
  }
  game::MainMenuScriptNew* menu = nullptr;
};

// Each opening is a fresh process over the same save, as a player who closes the game sees it.
struct Openings {
  const char* name;
  std::vector<bool> dialog;  // shown at opening 1, 2, 3 …
  // Openings other than this one leave their dialog unanswered, which must not change the rhythm.
  int answerAt;              // the opening whose dialog is answered
  bool rate;                 // rate, else later
};

class RateDialog : public MainMenu, public ::testing::WithParamInterface<Openings> {};

// The counter read at an opening equals the opening's number, and one more is stored. The dialog
// appears when that number is a multiple of three, here 3 and 6, unless the player has rated.
TEST_P(RateDialog, OpensOnEveryThirdOpeningUntilThePlayerRates) {
  const Openings& run = GetParam();
  for (std::size_t i = 0; i < run.dialog.size(); ++i) {
    const int opening = static_cast<int>(i) + 1;
    SCOPED_TRACE(opening);
    // Called on the first pass too. It flushes the store and builds a new world, so `menu` dangles
    // until open() sets it again.
    restart();
    open();
    EXPECT_EQ(shown(menu->RateUsDialog), run.dialog[i]);
    EXPECT_EQ(shown(menu->MainMenuButtons), !run.dialog[i]);
    EXPECT_FALSE(shown(menu->ExitDialog));
    EXPECT_EQ(storedInt("ShowRateDialog"), opening + 1);
    if (opening != run.answerAt) continue;
    if (run.rate)
      menu->LikeButtonClicked();
    else
      menu->LaterButtonClicked();
    EXPECT_FALSE(shown(menu->RateUsDialog));
    EXPECT_TRUE(shown(menu->MainMenuButtons));
    // An absent key also reads as 0 here, so "later" may leave the key unwritten.
    EXPECT_EQ(storedInt("AlreadyRated"), run.rate ? 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, RateDialog,
                         ::testing::Values(Openings{"LaterBringsItBackThreeOpeningsOn",
                                                    {false, false, true, false, false, true},
                                                    3,
                                                    false},
                                           Openings{"RatedNeverAgain",
                                                    {false, false, true, false, false, false, false,
                                                     false, false},
                                                    3,
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenu, RatingOpensTheRatingPage) {
  // A stored 3 makes the next opening the third, so the rate dialog is up when its button is
  // pressed.
  game::write(store(), game::keys::ShowRateDialog, 3);
  open().LikeButtonClicked();
  ASSERT_EQ(world().app().openedUrls().size(), 1u);
  EXPECT_EQ(world().app().openedUrls().front(), kRating);
  menu->MoreAppsButtonClicked();
  EXPECT_EQ(world().app().openedUrls().back(), kStore);
}

// A count of -7 is logged and replaced by 1, so this opening shows no rate dialog and stores 2.
TEST_F(MainMenu, AnEditedCountBelowOneCountsFromOne) {
  game::write(store(), game::keys::ShowRateDialog, -7);
  cb::Log::setQuiet(true);
  open();
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "ShowRateDialog -7"));
  EXPECT_FALSE(shown(menu->RateUsDialog));
  EXPECT_EQ(storedInt("ShowRateDialog"), 2);
}

// The two dialogs can be open together. "No" closes the exit dialog and brings the buttons back,
// even though the rate dialog had kept them hidden.
TEST_F(MainMenu, TheBackKeyOpensTheExitDialogOverTheRateDialog) {
  game::write(store(), game::keys::ShowRateDialog, 3);
  open();
  ASSERT_TRUE(shown(menu->RateUsDialog));
  pressBack();
  EXPECT_TRUE(shown(menu->ExitDialog));
  EXPECT_TRUE(shown(menu->RateUsDialog));
  EXPECT_FALSE(shown(menu->MainMenuButtons));
  menu->NoButtonClicked();
  EXPECT_FALSE(shown(menu->ExitDialog));
  EXPECT_TRUE(shown(menu->MainMenuButtons));
  EXPECT_TRUE(shown(menu->RateUsDialog));  // "no" does not answer the rate dialog
}

TEST_F(MainMenu, TheBackKeyWorksWhileLoadingAndYesQuits) {
  open().PlayButtonClicked();
  // The press lasts two frames, far less than the three-second wait for the next scene, so the
  // menu still exists when the dialog is checked.
  pressBack();
  EXPECT_TRUE(shown(menu->ExitDialog));
  EXPECT_TRUE(shown(menu->Loading));
  EXPECT_FALSE(world().app().quitRequested());
  menu->YesButtonClicked();
  EXPECT_TRUE(world().app().quitRequested());
}

TEST_F(MainMenu, PlayRunsTheBarAndOpensTheModesThreeSecondsLater) {
  open().PlayButtonClicked();
  EXPECT_TRUE(menu->check);
  EXPECT_TRUE(shown(menu->Loading));
  expectSceneChangeAfter(secondsToSceneChange(), 3);
  EXPECT_EQ(sceneName(), "ModeSelection");
}

// No frame runs between the calls, so the scene loads and the quit request they start cannot
// remove the menu while the loop still uses it.
TEST_F(MainMenu, EveryButtonClicksButTheRateDialogOpening) {
  open();
  // By their scene names, as the buttons call them.
  for (const char* op :
       {"PlayButtonClicked", "LikeButtonClicked", "LaterButtonClicked", "QuitButtonClicked",
        "YesButtonClicked", "NoButtonClicked", "MoreAppsButtonClicked", "inhouseAdd",
        "NewGameButtonClicked", "ShowExitDialog"}) {
    // Asking also stops the sound, so a click left from the call before cannot count for this one.
    clicked();
    // Looks the method up by its text name; the result must be true, so a renamed or unregistered
    // button method fails here.
    EXPECT_TRUE(menu->call(op)) << op;
    EXPECT_TRUE(clicked()) << op;
  }
  menu->ShowRateDialog();
  EXPECT_FALSE(clicked());
}

class Slideshow : public frontend_test::ScreenTest {
 protected:
  Slideshow() {
    show = &object("Slides").addComponent<game::MainMenuAnimationScript>();
    // The four pictures are created visible, so showing() would give -1 until the slideshow has
    // hidden three of them.
    for (cb::Ref<cb::Object>* picture : {&show->img1, &show->img2, &show->img3, &show->img4})
      *picture = &object("Picture");
  }
  // The picture shown, 1 to 4; 0 for none, -1 for more than one.
  int showing() const {
    int found = 0;
    int n = 1;
    for (const cb::Ref<cb::Object>* p : {&show->img1, &show->img2, &show->img3, &show->img4}) {
      // The first visible picture stores its number, a second turns it into -1, and further ones
      // keep it at -1.
      if ((*p)->activeSelf()) found = found ? -1 : n;
      ++n;
    }
    return found;
  }
  game::MainMenuAnimationScript* show = nullptr;
};

TEST_F(Slideshow, ShowsEachPictureForSixSecondsInTurn) {
  world().time().setTimeScale(0);  // the menu puts the clock back to normal speed
  world().frame(kFrame);
  EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f);
  // [from, to) seconds after the start, and the picture shown throughout.
  const struct {
    float from, to;
    int picture;
  } turns[] = {{0, 6, 1}, {6, 12, 2}, {12, 18, 3}, {18, 24, 4}, {24, 30, 1}, {30, 36, 2}};
  float t = 0;
  // `t` lives outside the lambda, so each call continues from the time reached by the one before
  // and never rewinds.
  const auto until = [&](float when) {
    for (; t < when; t += kFrame) world().frame(kFrame);
  };
  for (const auto& turn : turns) {
    // Checking 0.1 seconds inside both ends of a turn leaves about six frames of room for rounding
    // in the summed frame times. The fifth turn, from 24 seconds, proves that picture 1 follows
    // picture 4.
    until(turn.from + 0.1f);
    EXPECT_EQ(showing(), turn.picture) << "at " << t << " s";
    until(turn.to - 0.1f);
    EXPECT_EQ(showing(), turn.picture) << "at " << t << " s";
  }
}

TEST_F(Slideshow, APictureNumberOutsideOneToFourShowsNoneForItsTurn) {
  world().frame(kFrame);
  // With 9 no picture matches, so the call hides them all and sets the number back to 1; the next
  // call then shows picture 1.
  show->currentImg = 9;
  show->playAnimation();
  EXPECT_EQ(showing(), 0);
  EXPECT_EQ(show->currentImg, 1);
  show->playAnimation();
  EXPECT_EQ(showing(), 1);
}

}  // namespace
