/*
 * Runs the garage screen against a real store, scheduler and ad service: browsing the buses,
 * buying, selecting, going back and earning cash from a video. A test writes the cash, mode or
 * level to the store, calls open() to build and start the screen, then calls the button handlers
 * directly. Results are read from the widgets, from the store and from the time and name of the
 * next scene. Handlers act at once, but the arrows are refreshed by a frame, so tests run one
 * before looking at them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.hpp"
#include "game/frontend/bus_selection_script_new.hpp"
#include "game/services/quillop_ads.hpp"
#include "game/state/bus_catalogue.hpp"
#include "game/state/store_keys.hpp"
#include "platform/ads/ad_service.hpp"
#include "screen_fixture.hpp"

namespace {

using frontend_test::expectSceneChangeAfter;
using frontend_test::kFrame;
using Garage = game::BusSelectionScriptNew;

class GarageTest : public frontend_test::ScreenTest {
 protected:
  /// The garage with every widget wired; as a scene may leave them, all its display objects
  /// start shown and its dialogs hidden.
  Garage& open() {
    // The widgets are assigned after the component is added, so the first frame must come last,
    // when all of them are in place.
    garage = &object("Garage").addComponent<Garage>();
    garage->cashText = &text("Cash");
    garage->BuyButton = &object("Buy");
    garage->Locked = &object("Lock");
    garage->BusPriceText = &text("Price");
    garage->BuyDialog = &hidden("BuyDialog");
    garage->NotEnoughCashDialog = &hidden("NotEnoughCash");
    garage->WatchVideo = &hidden("WatchVideo");
    garage->leftButton = &object("Left");
    garage->rightButton = &object("Right");
    for (int i = 0; i < Garage::kDisplayCount; ++i) {
      const std::string n = std::to_string(Garage::kFirstDisplay + i);
      // kBuses and kInfos hold pointers to members, which lets a loop reach the separately named
      // fields by index. The object names count from kFirstDisplay, the index from 0.
      garage->*Garage::kBuses[static_cast<std::size_t>(i)] = &object("Bus" + n);
      garage->*Garage::kInfos[static_cast<std::size_t>(i)] = &object("busInfo" + n);
    }
    garage->Loading = &hidden("Loading");
    garage->LoadingBack = &hidden("LoadingBack");
    wireLoadingBar(*garage);
    world().frame(kFrame);
    return *garage;
  }
  bool shown(const cb::Ref<cb::Object>& o) const { return o->activeSelf(); }
  /// The one bus on display, 1 to 10; 0 for none or more than one display object shown.
  int onDisplay() const {
    // Turns to -1 at a second visible bus and stays there: with buses 3 and 5 shown it goes 0, 3,
    // -1, and the result is 0. A bus shown without its info, or the reverse, gives 0 at once.
    int found = 0;
    for (int i = 0; i < Garage::kDisplayCount; ++i) {
      const bool bus = shown(garage->*Garage::kBuses[static_cast<std::size_t>(i)]);
      const bool info = shown(garage->*Garage::kInfos[static_cast<std::size_t>(i)]);
      if (bus != info) return 0;
      if (bus) found = found ? -1 : i + 1;
    }
    return found > 0 ? found : 0;
  }
  // All three signs must agree; a lock with an empty price does not count as locked.
  bool shownAsLocked() const {
    return shown(garage->Locked) && shown(garage->BuyButton) && !garage->BusPriceText->text.empty();
  }
  void right(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      garage->RightButtonClicked();
      world().frame(kFrame);
    }
  }
  // Writes to the store alone. The cash text on screen stays as it was until the garage next
  // writes it.
  void setCash(int cash) { game::write(store(), game::keys::UserCash, cash); }
  Garage* garage = nullptr;
};

TEST_F(GarageTest, AFreshStoreShowsBusOneOwnedAndEveryOtherLockedWithItsPrice) {
  // Stands for arriving from a paused game; entering the garage must set time running again, or
  // its timed scene changes would not come.
  world().time().setTimeScale(0);
  open();
  EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f);
  EXPECT_EQ(garage->cashText->text, " 0");
  EXPECT_EQ(onDisplay(), 1);
  EXPECT_EQ(Garage::instance.get(), garage);
  EXPECT_FALSE(shown(garage->leftButton));
  EXPECT_TRUE(shown(garage->rightButton));
  for (int bus = 2; bus <= 10; ++bus) {
    SCOPED_TRACE(bus);
    right();
    EXPECT_TRUE(clicked());
    EXPECT_EQ(onDisplay(), bus);
    EXPECT_TRUE(shownAsLocked());
    EXPECT_EQ(garage->BusPriceText->text, std::to_string(game::busType(bus).price) + "coins");
    EXPECT_TRUE(shown(garage->leftButton));
    EXPECT_EQ(shown(garage->rightButton), bus != 10);
  }
  right();  // past the end: the hidden arrow does not wrap
  EXPECT_EQ(onDisplay(), 10);
  // Nine presses without a frame between them lead from bus 10 to bus 1, so each press must take
  // effect by itself and not wait for an update.
  for (int bus = 9; bus >= 1; --bus) garage->LeftButtonClicked();
  world().frame(kFrame);
  EXPECT_EQ(onDisplay(), 1);
  EXPECT_FALSE(shownAsLocked());
  EXPECT_FALSE(shown(garage->leftButton));
  EXPECT_TRUE(garage->BusPriceText->text.empty());
}

// One attempt to buy: enough tells which of the two dialogs must open, and cash equal to the price
// counts as enough.
struct Purchase {
  const char* name;
  int cash;
  int bus;
  bool enough;
};

class Buying : public GarageTest, public ::testing::WithParamInterface<Purchase> {};

TEST_P(Buying, OpensTheDialogTheCashAllowsAndKeepsTheArrowsHiddenUnderIt) {
  const Purchase& p = GetParam();
  setCash(p.cash);
  open();
  right(p.bus - 1);
  garage->BuyButtonClicked();
  EXPECT_TRUE(clicked());
  EXPECT_EQ(shown(garage->BuyDialog), p.enough);
  EXPECT_EQ(shown(garage->NotEnoughCashDialog), !p.enough);
  // Sixty frames pass here, so a per-frame refresh that brought the arrows back under the dialog
  // would show.
  advance(1);
  EXPECT_FALSE(shown(garage->leftButton));
  EXPECT_FALSE(shown(garage->rightButton));
  EXPECT_FALSE(shown(garage->Locked));
  EXPECT_FALSE(shown(garage->BuyButton));
  garage->RightButtonClicked();  // a stray press cannot change the bus under a dialog
  if (p.enough) {
    EXPECT_EQ(onDisplay(), p.bus + (p.bus < 10 ? 1 : 0));
    return;
  }
  garage->OkButtonNotEnoughCash();
  EXPECT_FALSE(shown(garage->NotEnoughCashDialog));
  // Being refused must cost nothing: the cash and the bus's status stay as stored, even for a
  // negative balance.
  EXPECT_EQ(storedInt("UserCash"), p.cash);
  EXPECT_EQ(storedInt(game::busStatusKey(p.bus)), 0);
}

// The price is taken from the catalogue, so the cases at the limit and one below it stay exact
// when prices change.
INSTANTIATE_TEST_SUITE_P(
    Cash, Buying,
    ::testing::Values(Purchase{"EqualToThePrice", game::busType(4).price, 4, true},
                      Purchase{"OneShort", game::busType(4).price - 1, 4, false},
                      Purchase{"NoneForTheLast", 0, 10, false},
                      Purchase{"NegativeCash", -500, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Six steps from bus 1 lead to bus 7. With exactly its price in store the purchase must leave 0,
// which also proves that the price is taken once.
TEST_F(GarageTest, CashEqualToThePriceBuysTheBusShownWhenBuyWasPressed) {
  const int price = game::busType(7).price;
  setCash(price);
  open();
  right(6);
  garage->BuyButtonClicked();
  advance(0.5f);
  garage->YesButtonClickedBuyDialog();
  EXPECT_FALSE(shown(garage->BuyDialog));
  EXPECT_EQ(storedInt("UserCash"), 0);
  EXPECT_EQ(storedInt("Bus7Status"), 1);
  EXPECT_EQ(garage->cashText->text, "0");  // no leading space after a purchase
  EXPECT_EQ(garage->BusPriceText->text, std::to_string(price) + "coins");  // until a refresh
  EXPECT_FALSE(shown(garage->Locked));
  // The arrows come back with the first frame after the dialog closes, not with the press of yes.
  world().frame(kFrame);
  EXPECT_TRUE(shown(garage->leftButton));
  EXPECT_TRUE(shown(garage->rightButton));
}

// The cash would cover many purchases, so an unchanged balance and status come from the no and not
// from a lack of money.
TEST_F(GarageTest, NoClosesThePurchaseDialogAndChangesNothing) {
  setCash(100000);
  open();
  right(2);
  garage->BuyButtonClicked();
  garage->NoButtonClickedBuyDialog();
  EXPECT_FALSE(shown(garage->BuyDialog));
  EXPECT_TRUE(shownAsLocked());
  EXPECT_EQ(storedInt("UserCash"), 100000);
  EXPECT_EQ(storedInt("Bus3Status"), 0);
}

TEST_F(GarageTest, ABoughtBusIsStillOwnedAfterARestart) {
  setCash(20000);
  open();
  right(4);
  garage->BuyButtonClicked();
  garage->YesButtonClickedBuyDialog();
  const int left = 20000 - game::busType(5).price;
  // The screen is built again by open() after this, so the remaining cash and the ownership of bus
  // 5 can only come from the store.
  restart();
  open();
  EXPECT_EQ(garage->cashText->text, " " + std::to_string(left));  // a leading space on entry
  right(4);
  EXPECT_EQ(onDisplay(), 5);
  EXPECT_FALSE(shownAsLocked());
  // Bus 6 is still locked, so buying one bus did not unlock its neighbour.
  right();
  EXPECT_TRUE(shownAsLocked());
}

// Only 0 (locked) and 1 (owned) redraw the lock and the price. Bus 3 with status 5 therefore keeps
// what bus 2 left on screen, including bus 2's price.
TEST_F(GarageTest, AStatusOtherThanZeroOrOneLeavesTheDisplayAsItWas) {
  store().setInt("Bus3Status", 5);
  open();
  right();
  ASSERT_TRUE(shownAsLocked());
  right();
  EXPECT_TRUE(shownAsLocked());  // bus 2's lock still up
  EXPECT_EQ(garage->BusPriceText->text, std::to_string(game::busType(2).price) + "coins");
}

TEST_F(GarageTest, SelectingABusNotOwnedOpensThePurchaseInsteadOfLoading) {
  setCash(0);
  open();
  right(2);
  garage->SelectButtonClicked();
  EXPECT_TRUE(shown(garage->NotEnoughCashDialog));
  EXPECT_FALSE(shown(garage->Loading));
  // The default of -1 comes back only if nothing was stored, so the refused choice left no trace.
  EXPECT_EQ(storedInt("SelectedBus", -1), -1);
  // A negative result means that no scene change came within the 3 s watched.
  EXPECT_LT(secondsToSceneChange(3), 0);
}

// A choice of bus in a stored mode, and the scene it must lead to. With level 4 stored, modes 2
// and 0 load Level4, while mode 1 ignores the level.
struct Drive {
  const char* name;
  int mode;
  int bus;  // owned; bus 1 from the start, the others bought with the cheat
  const char* next;
};

class Selecting : public GarageTest, public ::testing::WithParamInterface<Drive> {};

TEST_P(Selecting, StoresTheBusAndLoadsTheDriveOneAndAHalfSecondsLater) {
  const Drive& d = GetParam();
  game::write(store(), game::keys::SelectedMode, d.mode);
  game::write(store(), game::keys::CurrentLevel, 4);
  open();
  // The cheat does not redraw the display, so it comes before the steps to the bus, which do.
  if (d.bus != 1) garage->Cheat();
  right(d.bus - 1);
  garage->SelectButtonClicked();
  EXPECT_EQ(storedInt("SelectedBus"), d.bus);
  EXPECT_EQ(garage->currentlevel, 4);
  EXPECT_TRUE(shown(garage->Loading));
  EXPECT_TRUE(garage->check);
  expectSceneChangeAfter(secondsToSceneChange(), 1.5f);
  EXPECT_EQ(sceneName(), d.next);
}

INSTANTIATE_TEST_SUITE_P(Modes, Selecting,
                         ::testing::Values(Drive{"BusOneToTheLevel", 2, 1, "Level4"},
                                           Drive{"BusSevenToTheLevel", 2, 7, "Level4"},
                                           Drive{"FreeDriving", 1, 10, "CityStuntMode"},
                                           Drive{"NoModeYetDrivesTheLevel", 0, 1, "Level4"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Going back from a stored mode: mode 1 returns to the mode screen, 2 and 0 to the level screen.
struct Leaving {
  const char* name;
  int mode;
  const char* next;
};

class Back : public GarageTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(Back, ReturnsToTheScreenOfTheModeTwoAndAHalfSecondsLater) {
  game::write(store(), game::keys::SelectedMode, GetParam().mode);
  open().BackButtonClicked();
  EXPECT_TRUE(clicked());
  EXPECT_TRUE(shown(garage->LoadingBack));
  EXPECT_TRUE(garage->check);
  expectSceneChangeAfter(secondsToSceneChange(), 2.5f);
  EXPECT_EQ(sceneName(), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Modes, Back,
                         ::testing::Values(Leaving{"Levels", 2, "LevelSelection"},
                                           Leaving{"FreeDriving", 1, "ModeSelection"},
                                           Leaving{"NoModeYet", 0, "LevelSelection"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GarageTest, AModeOutsideTheKnownOnesGetsAnErrorLineAndDrivesTheLevels) {
  game::write(store(), game::keys::SelectedMode, 9);
  game::write(store(), game::keys::CurrentLevel, 2);
  open().SelectButtonClicked();
  // The error is expected, so the log is kept quiet around it; contains() still finds the line
  // afterwards.
  cb::Log::setQuiet(true);
  const float after = secondsToSceneChange();
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "SelectedMode 9"));
  expectSceneChangeAfter(after, 1.5f);
  EXPECT_EQ(sceneName(), "Level2");
}

// The sum must be clamped, not wrapped: 10 below the largest int plus 500 gives the largest int.
// Negative cash is added to like any other, so -300 becomes 200.
TEST_F(GarageTest, TheRewardAddsFiveHundredToAnyStoredCashAndStopsAtTheIntLimits) {
  constexpr int kMost = std::numeric_limits<int>::max(), kLeast = std::numeric_limits<int>::min();
  const struct {
    int stored, paid;
  } rows[] = {{0, 500},       {1200, 1700}, {kMost - 10, kMost},
              {kMost, kMost}, {-300, 200},  {kLeast, kLeast + 500}};
  open();
  for (const auto& r : rows) {
    SCOPED_TRACE(r.stored);
    // Changed behind the open screen's back, so the reward has to start from the stored cash and
    // not from a value read on entry.
    setCash(r.stored);
    garage->GiveReward();
    EXPECT_EQ(storedInt("UserCash"), r.paid);
    EXPECT_EQ(garage->cashText->text, std::to_string(r.paid));
  }
  // The reward arrives without a button press, so it must not count as a click.
  EXPECT_FALSE(clicked());
}

// Bus 2 keeps its lock on screen although the store says it is owned; the step to bus 3 draws from
// the store again.
TEST_F(GarageTest, TheCheatOwnsEveryBusWithoutRefreshingTheDisplay) {
  open();
  right();
  garage->Cheat();
  for (int bus = 1; bus <= 10; ++bus) EXPECT_EQ(storedInt(game::busStatusKey(bus)), 1) << bus;
  EXPECT_TRUE(shownAsLocked());
  right();
  EXPECT_FALSE(shownAsLocked());
}

TEST_F(GarageTest, PricesComeFromTheCatalogueUnlessTheSceneGivesThem) {
  // On a hidden object and never opened, so prices must be available before the screen has
  // started.
  auto& fresh = hidden("Other").addComponent<Garage>();
  for (int bus = 2; bus <= 10; ++bus) EXPECT_EQ(fresh.priceOf(bus), game::busType(bus).price);
  EXPECT_EQ(fresh.priceOf(1), 0);
  open();
  // The list begins at bus 2, so 10 is for bus 2 and 20 for bus 3. Buses past its end, such as 10,
  // fall back to the catalogue.
  garage->busPrices = {10, 20};
  cb::Log::setQuiet(true);
  // Called by hand because the garage already started in open(), before the short list was set.
  garage->start();
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "busPrices has 2 prices"));
  EXPECT_EQ(garage->priceOf(3), 20);
  EXPECT_EQ(garage->priceOf(10), game::busType(10).price);
}

class GarageVideo : public GarageTest {
 protected:
  // The order matters: the service is configured before the facade that loads a video from it, the
  // cash is stored before the garage shows it, and the reward is hooked up once open() has set
  // garage. Loading takes 1 s, so the 2 s wait leaves a video ready.
  GarageVideo() {
    cb::AdConfig config;
    config.rewardedVideoLoadSeconds = 1;
    config.rewardedVideoSeconds = 6;
    world().service<cb::AdService>().configure(config);
    ads = &object("Ads").addComponent<game::QuillopAds>();
    setCash(100);
    open();
    // The handler is bound by name, so renaming GiveReward has to include this string.
    ads->onRewardEarned.push_back({garage, "GiveReward", {}});
    advance(2);  // the facade has loaded a video on start
  }
  cb::AdService& service() { return world().service<cb::AdService>(); }
  game::QuillopAds* ads = nullptr;
};

TEST_F(GarageVideo, AVideoWatchedToItsEndPaysFiveHundred) {
  garage->WatchVideoClick();
  EXPECT_TRUE(shown(garage->WatchVideo));
  garage->showAdd();
  EXPECT_FALSE(shown(garage->WatchVideo));
  ASSERT_NE(service().rewardedVideo(), nullptr);
  // Half a second past the video's 6 s, so it counts as watched when it is closed. The reward then
  // turns 100 into 600.
  advance(6.5f);
  service().closeRewardedVideo();
  EXPECT_EQ(storedInt("UserCash"), 600);
  EXPECT_EQ(garage->cashText->text, "600");
}

TEST_F(GarageVideo, TheOfferClosesWithoutAVideo) {
  garage->WatchVideoClick();
  garage->CloseWatchVideo();
  EXPECT_TRUE(clicked());
  EXPECT_FALSE(shown(garage->WatchVideo));
  // Opening and closing the offer must not start the video that is already loaded.
  EXPECT_EQ(service().rewardedVideo(), nullptr);
}

TEST_F(GarageVideo, AVideoClosedEarlyPaysNothing) {
  garage->WatchVideoClick();
  garage->showAdd();
  // Only 2 of the 6 s have run when the video is closed, so the cash stays at 100.
  advance(2);
  service().closeRewardedVideo();
  EXPECT_EQ(storedInt("UserCash"), 100);
}

}  // namespace
