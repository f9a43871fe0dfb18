/*
 * Checks how a stunt run ends and what the car sets off on the way: the finish line, stars,
 * barriers and a checkpoint's path guide. Each fixture adds its own objects to the shared stunt
 * scene; a test then calls begin to start the level and moves the car with touch or ram. Results
 * are read from the store, the dialogs and the static isOver flag, which carries over between runs
 * unless a new one clears it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/log.hpp"
#include "game/stunt/barriers.hpp"
#include "stunt_fixture.hpp"

namespace {

using stunt_test::StuntScene;

struct StuntFinish : StuntScene {
  cb::Object& line = volume("stuntfinalposition", {500, 0, 0});
  /// Seconds of game time from now until the completion dialog shows; negative: never.
  float secondsToDialog(float limit = 5) {
    // Looks before each step, so a dialog already showing gives 0. Time is counted as frames
    // stepped, which matches game time only at a time scale of 1.
    for (float t = 0; t <= limit; t += arcade_test::kFrame) {
      if (completeDialog.activeSelf()) return t;
      world.frame(arcade_test::kFrame);
    }
    return -1;
  }
};

// One row of the finish test: the course driven and the stored progress before and after it.
struct Progress {
  const char* name;
  int level_number;
  int level_plus;  // before
  int after;
};

class StuntFinishLine : public StuntFinish, public ::testing::WithParamInterface<Progress> {};

TEST_P(StuntFinishLine, EndsTheRunOnceAndAdvancesTheProgressOnlyFromTheFurthestCourse) {
  const Progress& row = GetParam();
  world.store().setInt("level_plus", row.level_plus);
  begin(row.level_number);
  touch(line);
  // The second touch must change nothing. In the row that goes from 2 to 3 on course 5, counting
  // it again would store 4.
  touch(line);  // reached again while it ends
  EXPECT_EQ(world.store().getInt("level_plus"), row.after);
  EXPECT_TRUE(game::StuntFinalPosition::isOver);
  EXPECT_FALSE(level->check);
  EXPECT_FALSE(following());
  EXPECT_TRUE(completeText.activeSelf());
  EXPECT_FLOAT_EQ(input->MySteerInput, -1);
  EXPECT_FALSE(failShow.getComponent<cb::BoxCollider>()->enabled());
  // 1 s to the request, 1.5 s of the controller's own delay; the touches took a few frames.
  const float t = secondsToDialog();
  // The dialog is due 2.5 s after the first contact. The lower bound leaves 0.2 s for the eight
  // frames that the two touches have already stepped.
  EXPECT_GT(t, 2.3f);
  EXPECT_LT(t, 2.55f);
  completeDialog.setActive(false);
  // Longer than the whole 2.5 s delay, so a second request made by the second touch would have
  // shown the dialog again.
  run(3);
  EXPECT_FALSE(completeDialog.activeSelf()) << "the dialog was asked for once";
}

// Progress moves by one step when the course is at or past the stored value: course 5 with 2
// stored gives 3, not 6. An earlier course leaves it alone, and INT_MAX stays put because adding
// one would overflow.
INSTANTIATE_TEST_SUITE_P(Stores, StuntFinishLine,
                         ::testing::Values(Progress{"FirstEver", 0, 0, 1},
                                           Progress{"TheFurthest", 3, 3, 4},
                                           Progress{"PastTheFurthest", 5, 2, 3},
                                           Progress{"AnEarlierOne", 1, 4, 4},
                                           Progress{"AtTheIntLimit", INT_MAX, INT_MAX, INT_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StuntFinish, TheCarsInputAnswersTheRunIsOverFromTheFinishOn) {
  begin(0);
  // The callback must be set before it can be called. It is asked again after the line, so it has
  // to answer with the current state.
  ASSERT_TRUE(input->runOver);
  EXPECT_FALSE(input->runOver());
  touch(line);
  EXPECT_TRUE(input->runOver());
}

TEST_F(StuntFinish, ARunOutOfTimeCrossesTheLineForNothing) {
  begin(0);
  level->currentTime = 0.05f;
  run(0.2f);
  // Without a failed run the rest would prove nothing, so the test stops here if the clock did not
  // end it.
  ASSERT_TRUE(failDialog.activeSelf());
  touch(line);
  EXPECT_FALSE(game::StuntFinalPosition::isOver);
  EXPECT_EQ(world.store().getInt("level_plus"), 0);
  run(3);
  EXPECT_FALSE(completeDialog.activeSelf());
}

TEST_F(StuntFinish, ANewRunStartsNotOver) {
  game::StuntFinalPosition::isOver = true;
  begin(0);
  EXPECT_FALSE(game::StuntFinalPosition::isOver);
}

TEST_F(StuntFinish, AStarDrivenThroughGoesAndOtherVolumesStay) {
  cb::Object& star = volume("Star", {-500, 0, 0});
  cb::Object& other = volume("checkpoint", {0, 0, 500});
  begin(0);
  touch(other);
  EXPECT_TRUE(other.activeSelf());
  touch(star);
  EXPECT_FALSE(star.activeSelf());
  EXPECT_FALSE(game::StuntFinalPosition::isOver) << "a star is no finish";
}

/// A barrier on a kinematic body, in the car's way.
struct StuntBarriers : StuntScene {
  cb::Object& barrier = make("Barrier");
  cb::Rigidbody* body = nullptr;

  StuntBarriers() {
    barrier.setTag("barrier");
    barrier.transform().setPosition({0, 0, 6});
    body = &barrier.addComponent<cb::Rigidbody>();
    // A kinematic body is not moved by a hit, so the flag turning false shows that a script let
    // the barrier loose. Without gravity it does not drop once freed.
    body->isKinematic = true;
    body->useGravity = false;
    barrier.addComponent<cb::BoxCollider>().size = {4, 2, 1};
  }
  /// The car drives into the barrier.
  void ram() {
    // The car's front is at z = 2 and the barrier's near face at 5.5, so at 20 units a second they
    // meet after about 0.175 s. Resetting the position lets a test ram more than once.
    car.transform().setPosition({0, 0, 0});
    car.getComponent<cb::Rigidbody>()->setVelocity({0, 0, 20});
    frames(30);
  }
};

TEST_F(StuntBarriers, ABarrierHitByTheFinishTriggerComesLooseAndEndsTheRun) {
  begin(0);
  ram();
  EXPECT_FALSE(body->isKinematic);
  EXPECT_FALSE(completeDialog.activeSelf());
  // Just past the 1 s and 1.5 s delays that also apply at the finish line.
  run(2.6f);
  EXPECT_TRUE(completeDialog.activeSelf());
}

TEST_F(StuntBarriers, BarrierAfterBarrierEndsTheRunOnceAndPaysOnce) {
  cb::Object& second = make("Barrier2");
  second.setTag("barrier");
  second.transform().setPosition({30, 0, 6});
  second.addComponent<cb::Rigidbody>().isKinematic = true;
  second.addComponent<cb::BoxCollider>().size = {4, 2, 1};
  begin(0);
  ram();
  // Swaps the barriers, so the second ram meets one that has not been hit yet, within a run that
  // is already ending.
  barrier.transform().setPosition({-30, 0, 6});
  second.transform().setPosition({0, 0, 6});
  ram();
  EXPECT_FALSE(second.getComponent<cb::Rigidbody>()->isKinematic);
  run(3);
  EXPECT_TRUE(completeDialog.activeSelf());
  EXPECT_EQ(world.store().getInt("UserCash"), 500) << "the reward of level 1, once";
}

TEST_F(StuntBarriers, TheBreakingScriptTipsAndUntagsABarrierSoThatItReactsOnce) {
  car.addComponent<game::BreakBarriersScript>();
  // With the finish script off, only the breaking script can be what frees the barrier.
  finish->setEnabled(false);
  begin(0);
  ram();
  EXPECT_FALSE(body->isKinematic);
  EXPECT_EQ(barrier.tag(), "Untagged");
  // Undoes the loosening and the tilt but not the tag, so a second reaction would show in either
  // of them.
  body->isKinematic = true;
  barrier.transform().setLocalEulerAngles({0, 0, 0});
  ram();
  EXPECT_TRUE(body->isKinematic) << "an untagged barrier is not hit again";
  EXPECT_LT(barrier.transform().localEulerAngles().length(), 0.01f);
}

TEST_F(StuntBarriers, TheBreakingScriptLeavesOtherObjectsAlone) {
  car.addComponent<game::BreakBarriersScript>();
  // One letter more than the tag the scripts look for, so a match on the beginning of the tag
  // would fail here.
  barrier.setTag("barriers");
  begin(0);
  ram();
  EXPECT_TRUE(body->isKinematic);
  EXPECT_EQ(barrier.tag(), "barriers");
}

TEST_F(StuntBarriers, CollisionDetectionSaysSoOnEveryCollision) {
  car.addComponent<game::CollisionDetection>();
  finish->setEnabled(false);
  begin(0);
  cb::Log::clearRecent();
  ram();
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Info, "Colliding"));
}

struct StuntCheckPoint : StuntScene {
  cb::Object& gate = volume("Untagged", {0, 0, 500});
  cb::Object& guide = make("Guide");
  // A child of the car, so it travels along whenever touch moves the car into the gate.
  cb::Object& sensor = make("Sensor", true, &car);

  StuntCheckPoint() {
    gate.addComponent<game::CheckPointScript>().checkpointpath = &guide;
    auto& box = sensor.addComponent<cb::BoxCollider>();
    box.isTrigger = true;
  }
};

TEST_F(StuntCheckPoint, TheCarsSensorTakesThePathGuideAwayAndTheCarAloneDoesNot) {
  sensor.setTag("Player");
  begin(0);
  touch(gate);
  EXPECT_TRUE(guide.activeSelf());
  // Only the sensor's tag changes between the two touches, so the tag must be what decides.
  sensor.setTag("checkpoint");
  touch(gate);
  EXPECT_FALSE(guide.activeSelf());
}

}  // namespace
