/*
 * Checks what happens when the stunt car drops into a "stuntfail" volume: two counted falls return
 * it to its marker with a full clock, and the third fails the level. Each test starts a course
 * with begin, moves the car into a volume and reads the result from the level, the camera and the
 * fail script. The fall count is static and so outlives a scene, which is why a leftover count
 * gets its own test.
 */
#include <gtest/gtest.h>

#include "stunt_fixture.hpp"

namespace {

using stunt_test::StuntScene;

struct StuntFalls : StuntScene {
  cb::Object& pit = volume("stuntfail", {500, 0, 0});
  cb::Object& elsewhere = volume("Untagged", {-500, 0, 0});

  /// The car is somewhere on the course with time used up, then falls.
  void fallFrom(cb::Vec3 where) {
    car.transform().setPosition(where);
    // Far below the 30 or 45 seconds of a full clock, so a refill is plain to see.
    level->currentTime = 3;
    touch(pit);
  }
  int counter() const { return game::StuntFailScript::counter_for_stuntfail; }
};

TEST_F(StuntFalls, TheFirstAndSecondFallPutTheCarBackOnItsMarkerWithAFullClock) {
  begin(1);
  for (int fall = 1; fall <= 2; ++fall) {
    SCOPED_TRACE(fall);
    fallFrom({7, 12, 310});
    EXPECT_EQ(counter(), fall);
    EXPECT_TRUE(car.activeSelf());
    EXPECT_TRUE(onMarker(1));
    EXPECT_NEAR(level->currentTime, 45, 0.1f) << "the clock of course 1, less a few frames";
    EXPECT_TRUE(game::StuntFailScript::reset_position_after_counter);
    EXPECT_TRUE(level->check);
    EXPECT_TRUE(following());
    EXPECT_FALSE(failDialog.activeSelf());
    // Steps past the two seconds in which another entry would still belong to the same fall.
    run(2.1f);
  }
  EXPECT_FLOAT_EQ(world.time().timeScale(), 1);
}

TEST_F(StuntFalls,
       TheThirdFallFailsAtHalfSpeedAndTheDialogComesTwoRealSecondsPlusOneAndAHalfLater) {
  begin(0);
  for (int fall = 0; fall < 2; ++fall) {
    fallFrom({0, 10, 90});
    run(2.1f);
  }
  car.transform().setPosition({0, 10, 90});
  // Moved by hand because touch would lift a car still lying in the pit back out, hiding that a
  // failing car stays where it fell.
  car.transform().setPosition(pit.transform().position());
  frames(2);  // the contact comes on the step after the move
  EXPECT_EQ(counter(), 0) << "the failure clears the count";
  EXPECT_FALSE(game::StuntFailScript::reset_position_after_counter);
  EXPECT_TRUE(fail->isgamefail);
  EXPECT_FALSE(level->check);
  EXPECT_FALSE(following());
  EXPECT_TRUE(fail->failedimage->enabled());
  EXPECT_FLOAT_EQ(world.time().timeScale(), 0.5f);
  EXPECT_TRUE(car.activeSelf()) << "a failing car is not put back";
  EXPECT_FALSE(onMarker(0));

  // At half speed, 1.9 s is 0.95 s of game time, and 2.1 s passes the banner's 1 s. The dialog is
  // due at 1 + 1.5 = 2.5 s of game time: 4.9 s real gives 2.45, 5.1 s gives 2.55.
  run(1.9f);
  EXPECT_TRUE(fail->failedimage->enabled()) << "1 s of game time is 2 s of real time";
  run(0.2f);
  EXPECT_FALSE(fail->failedimage->enabled());
  EXPECT_FALSE(failDialog.activeSelf());
  run(2.8f);
  EXPECT_FALSE(failDialog.activeSelf()) << "the controller's 1.5 s are 3 s of real time";
  run(0.2f);
  EXPECT_TRUE(failDialog.activeSelf());
  EXPECT_FLOAT_EQ(world.time().timeScale(), 0.5f) << "until a dialog button restores it";
}

TEST_F(StuntFalls, ASecondEntryWithinTwoSecondsIsTheSameFallButStillPutsTheCarBack) {
  begin(0);
  fallFrom({0, 10, 90});
  run(1.5f);
  fallFrom({3, 10, 140});
  EXPECT_EQ(counter(), 1);
  EXPECT_TRUE(onMarker(0));
  EXPECT_NEAR(level->currentTime, 3, 0.1f) << "only a counted fall refills the clock";
  // The window runs from the counted fall: 1.5 + 0.6 s is past two seconds, although the entry in
  // between was only about 0.6 s ago.
  run(0.6f);
  fallFrom({3, 10, 140});
  EXPECT_EQ(counter(), 2) << "two seconds on, a fall counts again";
}

TEST_F(StuntFalls, AFreshAttemptAfterTwoFallsStartsWithNone) {
  game::StuntFailScript::counter_for_stuntfail = 2;  // the last attempt ended after two falls
  game::StuntFailScript::go = true;
  begin(0);
  fallFrom({0, 10, 90});
  EXPECT_EQ(counter(), 1);
  EXPECT_FALSE(fail->isgamefail);
  EXPECT_TRUE(onMarker(0));
}

TEST_F(StuntFalls, OtherVolumesAreIgnored) {
  begin(0);
  car.transform().setPosition({0, 10, 90});
  touch(elsewhere);
  EXPECT_EQ(counter(), 0);
  EXPECT_FALSE(game::StuntFailScript::reset_position_after_counter);
  EXPECT_FALSE(onMarker(0));
}

}  // namespace
