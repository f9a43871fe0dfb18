/*
 * Lets a scripted driver take the bus once round a square block through the on-screen controls and
 * checks that it comes home upright. Before each frame the loop reads position, speed and heading
 * and sets steering and pedal for the current leg, switching between straights and right turns. A
 * fifth straight after the fourth corner leads back to the start.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/vehicle/vehicle_input.hpp"
#include "vehicle_fixture.hpp"

using cb::Vec3;

namespace {

// A scripted driver on the on-screen controls: straight ahead, then a right turn at every
// corner of a square block, holding a town speed.
struct AroundTheBlock : cbtest::VehicleTest {
  static constexpr float kStraight = 15;  // metres between corners
  static constexpr float kCruise = 9;     // m/s on the straights
  static constexpr float kCornering = 6;  // m/s into a corner

  // Wraps the difference into -180 to 180, so turning from 170 to -170 counts as 20, not -340.
  static float turnedSince(float from, float now) { return std::remainder(now - from, 360.0f); }
};

TEST_F(AroundTheBlock, TheBusGoesRoundAndComesBackWithoutTippingOver) {
  cb::VehicleController& v = bus();
  auto& input = *v.object().getComponent<cb::VehicleInput>();
  input.setEnabled(true);
  seconds(1);
  const Vec3 start = v.transform().position();
  enum class Leg { Straight, Turn } leg = Leg::Straight;
  Vec3 legStart = start;
  float turnStart = heading(v);
  int corners = 0;
  float lowest = 1, closest = 1e9f;
  for (float time = 0; time < 30; time += kFrame) {
    const Vec3 at = v.transform().position();
    const float speed = v.forwardSpeed();
    if (leg == Leg::Straight) {
      input.SetSteerInput(0);
      const bool lastLeg = corners == 4;
      const bool corner = !lastLeg && distance(at, legStart) > kStraight;
      if (corner) {
        leg = Leg::Turn;
        turnStart = heading(v);
      }
      input.SetRaceInput(speed < (lastLeg ? kCornering : kCruise) ? 1 : 0);
      if (lastLeg && distance(at, start) < 4) input.SetRaceInput(0);
    } else {
      input.SetSteerInput(1);
      // Brakes above 7 m/s, pulls gently below 6 and rolls in between.
      input.SetRaceInput(speed > kCornering + 1 ? -1 : speed < kCornering ? 0.6f : 0);
      // The wheel is let go at 84 degrees, not 90, because the bus turns on while its wheels
      // straighten.
      if (turnedSince(turnStart, heading(v)) > 84) {
        leg = Leg::Straight;
        legStart = at;
        ++corners;
      }
    }
    world.frame(kFrame);
    lowest = std::min(lowest, uprightness(v));
    // Counted after the fourth corner, because the bus also starts out at distance 0.
    if (corners == 4) closest = std::min(closest, distance(v.transform().position(), start));
  }
  EXPECT_EQ(corners, 4);
  EXPECT_LT(closest, 5) << "back where it began";
  EXPECT_GT(lowest, 0.97f) << "never close to tipping";
  EXPECT_EQ(v.wheelsOnGround(), 4);
  EXPECT_NEAR(turnedSince(0, heading(v)), 0, 15) << "facing the way it set off";
}

}  // namespace
