/*
 * Checks how far and about which axes the scenery components turn in one frame. Each test sets a
 * starting rotation, steps the world and compares the result with a quaternion built by hand. The
 * side of the multiplication carries the meaning: a turn on the right is about the object's own
 * axes, one on the left about the world's. The car stand also depends on a global button flag,
 * which the fixture resets around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/camera.hpp"
#include "game/arcade/car_selection.hpp"
#include "game/scenery/auto_rotate.hpp"
#include "game/scenery/bill_board.hpp"
#include "game/scenery/rotation_script.hpp"

namespace {

// A tenth of a second makes the angles easy to follow: 50 degrees per second becomes 5 degrees a
// frame.
constexpr float kFrame = 0.1f;

struct Scenery : ::testing::Test {
  cb::World world;
  cb::Object& prop = world.scene().createObject("Prop");

  // The flag is global and outlives a test, so it is cleared before and after; a press left behind
  // would change the stand's speed in another test.
  Scenery() { game::car_selection::pressed = false; }
  ~Scenery() override { game::car_selection::pressed = false; }

  void frame() { world.frame(kFrame); }
  cb::Quat turned() const { return prop.transform().rotation(); }
};

/// Within a hundredth of a degree.
void expectSameTurn(cb::Quat a, cb::Quat b) { EXPECT_LT(cb::angle(a, b), 0.01f); }

TEST_F(Scenery, AutoRotateTurnsAboutEachChosenOwnAxisInTurnByTheSameAngle) {
  struct Case {
    bool x, y, z;
  };
  for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, true}}) {
    SCOPED_TRACE(std::to_string(c.x) + std::to_string(c.y) + std::to_string(c.z));
    // A fresh object for each case keeps the turns from adding up. It is switched off at the end
    // so that it does no more turning during later cases.
    cb::Object& o = world.scene().createObject("Turning");
    o.transform().setRotation(cb::Quat::euler(10, 20, 30));
    const cb::Quat from = o.transform().rotation();
    auto& turn = o.addComponent<game::AutoRotate>();
    turn.m_Speed = 40;
    turn.x = c.x, turn.y = c.y, turn.z = c.z;
    frame();
    const float a = 4;  // 40 degrees per second for 0.1 s
    // The turns are applied one after another, x, then y, then z, each about axes already moved by
    // the one before. Another order would give another rotation.
    cb::Quat expected = from;
    if (c.x) expected = expected * cb::Quat::angleAxis(a, cb::Vec3::right());
    if (c.y) expected = expected * cb::Quat::angleAxis(a, cb::Vec3::up());
    if (c.z) expected = expected * cb::Quat::angleAxis(a, cb::Vec3::forward());
    expectSameTurn(o.transform().rotation(), expected);
    o.setActive(false);
  }
}

TEST_F(Scenery, TheCarStandTurnsAtItsSceneSpeedFirstThenAsTheNitroButtonSays) {
  auto& stand = prop.addComponent<game::AutoRotate>();
  stand.y = true;
  stand.car = true;
  stand.m_Speed = 50;
  struct Step {
    bool pressed;
    float degrees;  // turned in this frame
  };
  // A frame turns at the speed held from before and then picks the next one. The first turns 5
  // degrees at the scene's 50, the second 3 although the button is down, the third 9. After
  // release one more frame turns 9 before it falls back to 3.
  const Step steps[] = {{false, 5}, {true, 3}, {true, 9}, {false, 9}, {false, 3}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.degrees);
    game::car_selection::pressed = s.pressed;
    const cb::Quat from = turned();
    frame();
    EXPECT_NEAR(cb::angle(from, turned()), s.degrees, 0.01f);
  }
}

TEST_F(Scenery, AStandThatIsNotTheCarStandKeepsItsSpeed) {
  auto& turn = prop.addComponent<game::AutoRotate>();
  turn.z = true;
  turn.m_Speed = 50;
  game::car_selection::pressed = true;
  frame();
  // The second frame is needed because a speed change would show in the turn one frame late.
  frame();
  EXPECT_FLOAT_EQ(turn.m_Speed, 50);
}

TEST_F(Scenery, RotationScriptTurnsAboutTheWorldAxesByItsFactorsAndNotAboutAZeroOne) {
  prop.transform().setRotation(cb::Quat::euler(0, 0, 40));  // own axes differ from the world's
  auto& turn = prop.addComponent<game::RotationScript>();
  turn.speed = 50;
  turn.RotateFactor = {0, 2, 0};
  const cb::Quat from = turned();
  frame();
  // Speed 50 times factor 2 times 0.1 s gives 10 degrees, multiplied on the left for the world's
  // up axis.
  expectSameTurn(turned(), cb::Quat::angleAxis(10, cb::Vec3::up()) * from);
  // Turning about the world's y leaves the height of any direction unchanged, so a stray turn
  // about x or z would show here.
  EXPECT_NEAR((turned() * cb::Vec3::up()).y, (from * cb::Vec3::up()).y, 1e-4f)
      << "no turn about x or z";
}

TEST_F(Scenery, BusRotationTurnsThirtyDegreesASecondAboutItsOwnUp) {
  prop.transform().setRotation(cb::Quat::euler(20, 0, 0));
  prop.addComponent<game::BusRotation>();
  const cb::Quat from = turned();
  frame();
  // No speed is set in the test; 3 degrees in 0.1 s is the component's own 30 per second, here
  // about an axis tilted by 20 degrees.
  expectSameTurn(turned(), from * cb::Quat::angleAxis(3, cb::Vec3::up()));
}

TEST_F(Scenery, NothingTurnsWhileTheGameIsFrozen) {
  auto& a = prop.addComponent<game::AutoRotate>();
  a.x = a.y = a.z = true;
  prop.addComponent<game::RotationScript>().RotateFactor = {1, 1, 1};
  prop.addComponent<game::BusRotation>();
  const cb::Quat from = turned();
  world.time().setTimeScale(0);
  frame();
  expectSameTurn(turned(), from);
}

TEST_F(Scenery, ABillBoardFacesTheWayTheMainCameraLooks) {
  cb::Object& eye = world.scene().createObject("Main Camera");
  eye.addComponent<cb::Camera>().main = true;
  eye.transform().setRotation(cb::Quat::euler(25, -70, 0));
  cb::Object& holder = world.scene().createObject("Holder");
  // The turned parent tells world from local rotation: copying the camera's rotation into the
  // local one would end up 90 degrees off.
  holder.transform().setRotation(cb::Quat::euler(0, 90, 0));
  prop.setParent(&holder);
  prop.addComponent<game::BillBoard>();
  frame();
  expectSameTurn(turned(), eye.transform().rotation());
}

}  // namespace
