/*
 * Covers coin wins and the small helpers around them. OnWinCoins draws an amount from the world's
 * random generator and adds it to the stored balance, and GiveReward sets this off whenever its
 * object becomes active. Seeding the generator before a draw repeats the amount, so a test can
 * measure a win once and expect it again. Balances are read from the store; the text on screen
 * only catches up over time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/ui/text.hpp"
#include "game/services/coins_manager.hpp"
#include "game/services/pop_up.hpp"
#include "game/state/store_keys.hpp"
#include "services_fixture.hpp"

namespace {

class Rewards : public svctest::Services {
 protected:
  cb::Object& screen = world.scene().createObject("Wheel");
  cb::Text& balance = world.scene().createObject("Balance").addComponent<cb::Text>();
  game::Coins_manager& coins = screen.addComponent<game::Coins_manager>();

  int stored() { return game::read(world.store(), game::keys::Coins); }
};

TEST_F(Rewards, AWinIsAWholeNumberFrom100To1499AndTheSeedRepeatsIt) {
  world.random().seed(7);
  // Each bound starts at or beyond the far end of the range, so the first win already moves them
  // towards real values.
  int least = game::Coins_manager::kMostWin, most = 0;
  std::vector<int> wins;
  for (int i = 0; i < 3000; ++i) {
    const int before = stored();
    coins.OnWinCoins();
    wins.push_back(stored() - before);
    least = std::min(least, wins.back());
    most = std::max(most, wins.back());
  }
  EXPECT_GE(least, game::Coins_manager::kLeastWin);
  EXPECT_LE(most, game::Coins_manager::kMostWin);
  // If the 1400 possible amounts are equally likely, 3000 draws put about 21 wins in the lowest
  // ten (100 to 109) and as many in the highest ten (1490 to 1499).
  EXPECT_LT(least, 110) << "the low end is reached";
  EXPECT_GT(most, 1489) << "the high end is reached";
  // A fresh component with the same seed must repeat the first win, so the amount depends on the
  // generator and not on state kept in the component.
  auto& again = world.scene().createObject("Again").addComponent<game::Coins_manager>();
  world.random().seed(7);
  const int before = stored();
  again.OnWinCoins();
  EXPECT_EQ(stored() - before, wins.front()) << "the same seed, the same first win";
}

TEST_F(Rewards, AWinAddsToAnyStoredBalanceAndStopsAtTheIntLimits) {
  constexpr int kMost = std::numeric_limits<int>::max(), kLeast = std::numeric_limits<int>::min();
  constexpr unsigned kSeed = 3;
  world.random().seed(kSeed);
  coins.OnWinCoins();
  const int win = stored();  // from no balance
  ASSERT_GE(win, game::Coins_manager::kLeastWin);
  // Each row reseeds, so the win is the same known amount. From kMost - 50 even the smallest win
  // of 100 would pass the largest int, and the balance must stop there instead of wrapping round;
  // negative balances are added to as usual.
  const struct {
    int stored, expected;
  } rows[] = {{1000, 1000 + win},
              {-5000, -5000 + win},
              {kMost - 50, kMost},
              {kMost, kMost},
              {kLeast, kLeast + win}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.stored);
    game::write(world.store(), game::keys::Coins, r.stored);
    world.random().seed(kSeed);
    coins.OnWinCoins();
    EXPECT_EQ(stored(), r.expected);
  }
}

TEST_F(Rewards, TheCounterRunsFromTheOldBalanceToTheNew) {
  game::write(world.store(), game::keys::Coins, 1000);
  coins.coinsText = &balance;
  world.random().seed(1);
  // Lets the label show the old balance first, so the count has a known start of 1000.
  advance(0.1f);
  EXPECT_EQ(balance.text, "1000");
  coins.OnWinCoins();
  const int target = stored();
  ASSERT_GT(target, 1000);
  world.time().setTimeScale(0);  // real time: a paused game still counts
  advance(game::Coins_manager::kCountSeconds / 2);
  const int halfway = std::stoi(balance.text);
  EXPECT_GT(halfway, 1000);
  EXPECT_LT(halfway, target);
  // The extra 0.1 s covers the whole frames in which advance moves, so the count has surely ended
  // on the exact target.
  advance(game::Coins_manager::kCountSeconds / 2 + 0.1f);
  EXPECT_EQ(balance.text, std::to_string(target));
}

TEST_F(Rewards, GiveRewardPaysEachTimeItIsShownAndNothingWithoutAManager) {
  cb::Object& reward = world.scene().createObject("Reward");
  // Inactive while the component is added, so the first payment comes from the activation below.
  // It arrives inside setActive: the balance is read without running a frame.
  reward.setActive(false);
  reward.addComponent<game::GiveReward>();
  reward.setActive(true);
  const int first = stored();
  EXPECT_GE(first, game::Coins_manager::kLeastWin);
  reward.setActive(false);
  reward.setActive(true);
  EXPECT_GT(stored(), first);
  // Takes the only Coins_manager on an active screen away; showing the reward must then leave the
  // balance as it was.
  world.destroy(screen);
  world.frame(svctest::kFrame);
  const int kept = stored();
  reward.setActive(false);
  reward.setActive(true);
  EXPECT_EQ(stored(), kept);
}

TEST_F(Rewards, SmallHelpersDoWhatTheirSceneAsks) {
  cb::Object& panel = world.scene().createObject("PopUpPanel");
  panel.setActive(false);
  cb::Text& label = world.scene().createObject("PopUpText").addComponent<cb::Text>();
  cb::Object& popUpHolder = world.scene().createObject("PopUp");
  // The pop-up acts as it becomes active, so its panel, label and text have to be set while its
  // holder is still inactive.
  popUpHolder.setActive(false);
  auto& popUp = popUpHolder.addComponent<game::PopUp>();
  popUp.pop_up_panel = &panel;
  popUp.pop_up_text = &label;
  popUp.text_to_show = "Not enough coins";
  popUpHolder.setActive(true);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(label.text, "Not enough coins");

  cb::Object& path = world.scene().createObject("Path");
  path.setActive(false);
  auto& test = world.scene().createObject("Test").addComponent<game::TestScript>();
  test.path = &path;
  test.call("buttonClicked");
  EXPECT_TRUE(path.activeSelf());

  cb::Object& id = world.scene().createObject("Id");
  id.setActive(false);
  id.addComponent<game::GameId>().gameid = "citybus-desktop";
  id.setActive(true);
  EXPECT_EQ(game::read(world.store(), game::keys::GameId), "citybus-desktop");
}

TEST_F(Rewards, MiniGameIndexGoesBackToTheFirstScene) {
  world.scenes().setBuildList({{"Boot", ""}, {"Splash", ""}, {"Wheel", ""}});
  world.scenes().setBuilder([](const cb::SceneEntry&, cb::Scene&) { return true; });
  // Starts from index 2, so that arriving at 0 is a visible change. The component is created after
  // the frame, in the scene that has then become active.
  world.scenes().loadScene(2);
  world.frame(svctest::kFrame);
  auto& back = world.scene().createObject("Back").addComponent<game::MiniGameIndex>();
  back.LoadScene();
  world.frame(svctest::kFrame);
  EXPECT_EQ(world.scenes().activeBuildIndex(), 0);
}

}  // namespace
