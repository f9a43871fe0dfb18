/*
 * Checks which levels the arcade level list opens and what its buttons do. Each test builds ten
 * locked buttons, lets the list read the two stored level numbers on activation, and then inspects
 * which buttons were opened. The store outlives a scene change, which is how a choice made on one
 * visit shows on the next.
 */
#include "game/arcade/level_selection.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arcade_fixture.hpp"
#include "engine/ui/button.hpp"

namespace {

using arcade_test::expectSceneChangeAfter;

constexpr int kButtons = 10;

/// The level list with its buttons locked, as the scene has them.
struct ArcadeLevelList : arcade_test::ArcadeTest {
  game::level_selection& open() {
    cb::Object& buttons = make("Levels");
    for (int i = 0; i < kButtons; ++i) {
      cb::Object& button = make("Level" + std::to_string(i), true, &buttons);
      // Starts locked, so any button found pressable was opened by the list. The lock must be made
      // before the label, because open_buttons reads them as children 0 and 1.
      button.addComponent<cb::Button>().interactable = false;
      make("Lock", true, &button);
      make("Label", true, &button);
    }
    cb::Object& holder = make("List", false);  // created once its fields are set
    // Kept in the fixture so that tests can reach the overlay and buttons after open. A second
    // call replaces it with the newly built list.
    list = &holder.addComponent<game::level_selection>();
    list->levels = &buttons;
    list->loading = &make("Loading", false);
    holder.setActive(true);
    frames(1);
    return *list;
  }
  /// The buttons a finger may press, each with its lock hidden.
  std::vector<int> open_buttons() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < list->levels->childCount(); ++i) {
      cb::Object* button = list->levels->child(i);
      const bool pressable = button->getComponent<cb::Button>()->interactable;
      // Pressable and lock must always disagree. A button that works under a visible lock, or one
      // without a lock that does not respond, fails here with its index.
      EXPECT_EQ(pressable, !button->child(0)->activeSelf()) << "button " << i;
      EXPECT_TRUE(button->child(1)->activeSelf()) << "button " << i;
      if (pressable) out.push_back(static_cast<int>(i));
    }
    return out;
  }
  game::level_selection* list = nullptr;
};

// Both ends are included: upTo(3) is 0, 1, 2, 3.
std::vector<int> upTo(int last) {
  std::vector<int> out;
  for (int i = 0; i <= last; ++i) out.push_back(i);
  return out;
}

struct Reached {
  const char* name;
  int level_number;  // -99: never written
  int level_plus;    // -99: never written
  std::vector<int> open;
};

class ArcadeLevelUnlocking : public ArcadeLevelList,
                             public ::testing::WithParamInterface<Reached> {};

TEST_P(ArcadeLevelUnlocking, OpensEveryLevelUpToTheFurthestReached) {
  const Reached& row = GetParam();
  // The marker value -99 skips the write, so a missing key is tested apart from a stored zero or a
  // negative number.
  if (row.level_number != -99) world.store().setInt("level_number", row.level_number);
  if (row.level_plus != -99) world.store().setInt("level_plus", row.level_plus);
  cb::Log::setQuiet(true);
  open();
  cb::Log::setQuiet(false);
  EXPECT_EQ(open_buttons(), row.open);
}

// The larger of the two numbers decides: 1 and 6 open 0 to 6, while 2 and 3 open 0 to 3. A 14 is
// cut to the last button, 9, and when both are negative button 0 still opens.
INSTANTIATE_TEST_SUITE_P(Stores, ArcadeLevelUnlocking,
                         ::testing::Values(Reached{"FreshStore", -99, -99, {0}},
                                           Reached{"LevelThreeChosen", 3, 0, upTo(3)},
                                           Reached{"FinishedTwoPlayingThree", 2, 3, upTo(3)},
                                           Reached{"AnEarlierLevelChosenAgain", 1, 6, upTo(6)},
                                           Reached{"PastTheLastButton", 14, 3, upTo(kButtons - 1)},
                                           Reached{"DamagedBelowZero", -4, -2, {0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArcadeLevelList, ChoosingLevelThreeOpensUpToItOnTheNextVisit) {
  open().levelselection(3);
  // The choice is stored at the press, before the delayed scene change, and the second open relies
  // on it.
  EXPECT_EQ(world.store().getInt("level_number", -1), 3);
  EXPECT_TRUE(list->loading->activeSelf());
  expectSceneChangeAfter(secondsToSceneChange(), 0.1f);
  EXPECT_EQ(sceneName(), "game play");
  open();  // the next visit: the stand-in scene is empty, so the list is built again
  EXPECT_EQ(open_buttons(), upTo(3));
}

TEST_F(ArcadeLevelList, BackReturnsToTheCarsATenthOfASecondLater) {
  open().back_btn();
  EXPECT_TRUE(list->loading->activeSelf());
  expectSceneChangeAfter(secondsToSceneChange(), 0.1f);
  EXPECT_EQ(sceneName(), "car selection");
}

TEST_F(ArcadeLevelList, AListWithoutItsButtonsSaysSo) {
  cb::Log::setQuiet(true);
  // Active from the start with no field set, so the frame has to report the missing buttons by
  // field name.
  make("List").addComponent<game::level_selection>();
  frames(1);
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "level_selection.levels is not wired"));
}

}  // namespace
