/*
 * Steps on-screen sticks and a walking character through a cb::World in fixed frames of 1/60 s.
 * The stick fixture hands pointer events to the world's input, runs a frame, then compares the
 * stick's value, the knob's place and the two JoyStickVal keys in the store. The walker fixture
 * has no stick and writes those same keys itself, so the keys are what joins the two halves.
 * Walking speed is measured as the distance covered in one second after a short run-up, which
 * makes units moved equal units per second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/components/animator.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/widget.hpp"
#include "platform/walker/joystick.hpp"
#include "platform/walker/walking_character.hpp"

namespace {

using cb::PointerPhase;
using cb::Vec2;
using cb::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

// A 200×200 stick (radius 100 canvas units) on a canvas at scale 1, with its knob.
template <class Stick>
struct StickTest : ::testing::Test {
  // The references below are initialised from `world` and from one another in declaration order,
  // so the world has to come first and each parent before its child.
  cb::World world;
  cb::Object& canvas = world.scene().createObject("Canvas");
  cb::Object& base = world.scene().createObject("Stick", &canvas);
  cb::Object& knobObject = world.scene().createObject("Knob", &base);
  Stick* stick = nullptr;
  cb::Widget* knob = nullptr;
  Vec2 centre;

  StickTest() {
    canvas.addComponent<cb::Canvas>();
    base.addComponent<cb::Widget>().place({0, 0}, {200, 200}, {200, 200});
    base.addComponent<cb::Image>();
    knob = &knobObject.addComponent<cb::Widget>();
    // The knob rests at the middle of the stick with no offset, so an anchoredPosition of {0, 0}
    // means centred.
    knob->place({0.5f, 0.5f}, {}, {80, 80});
    knobObject.addComponent<cb::Image>();
    stick = &base.addComponent<Stick>();
    stick->knob = knob;
    // Taken once, after the stick has been placed; every offset given to finger() is added to this
    // point.
    centre = base.getComponent<cb::Widget>()->screenCenter();
  }
  // Hands over the event and then runs one frame, so the stick has handled it by the time the
  // caller checks. Offsets are screen pixels from the centre with y down; at canvas scale 1 an
  // offset of 50 is half the radius.
  void finger(PointerPhase phase, Vec2 offset, int id = 0) {
    world.input().pointer(id, phase, centre + offset);
    world.frame(kFrame);
  }
  float storeX() { return world.store().getFloat("JoyStickValX"); }
  float storeY() { return world.store().getFloat("JoyStickValY"); }
};

using Joystick = StickTest<cb::Joystick>;
using LookJoystick = StickTest<cb::LookJoystick>;

struct DragCase {
  const char* name;
  Vec2 screenOffset;  // pixels, y down
  Vec2 value;         // y up
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

class JoystickDrags : public Joystick, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickDrags, ValueIsTheKnobOffsetOverTheRadius) {
  const DragCase& c = GetParam();
  // The finger has to land on the stick before it can drag it, so each case starts with a touch at
  // the centre. For DownLeft the move to {-30, 40} then gives -30 / 100 = -0.3 and, with y
  // flipped, -40 / 100 = -0.4.
  finger(PointerPhase::Down, {});
  finger(PointerPhase::Move, c.screenOffset);
  EXPECT_NEAR(stick->value().x, c.value.x, 1e-4f);
  EXPECT_NEAR(stick->value().y, c.value.y, 1e-4f);
  EXPECT_NEAR(storeX(), c.value.x, 1e-4f);
  EXPECT_NEAR(storeY(), c.value.y, 1e-4f);
  EXPECT_NEAR(knob->anchoredPosition.x, c.value.x * 100, 1e-2f);
  EXPECT_NEAR(knob->anchoredPosition.y, c.value.y * 100, 1e-2f);
  // The slack covers rounding at the rim: {-300, -300} is about 424 long and is scaled back to
  // length 1, about 0.7071 on each axis.
  EXPECT_LE(stick->value().length(), 1 + 1e-5f);
  EXPECT_FALSE(world.store().dirty()) << "a stick's axes never make a save due";
}

const float kDiagonal = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Walker, JoystickDrags,
    ::testing::Values(DragCase{"Centre", {0, 0}, {0, 0}}, DragCase{"HalfRight", {50, 0}, {0.5f, 0}},
                      DragCase{"FullUp", {0, -100}, {0, 1}},
                      DragCase{"DownLeft", {-30, 40}, {-0.3f, -0.4f}},
                      DragCase{"FarRightStopsAtTheRim", {300, 0}, {1, 0}},
                      DragCase{"FarDiagonalStaysOnTheRim", {-300, -300}, {-kDiagonal, kDiagonal}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Joystick, WritesTheStoreEveryFrameWhileHeldAndZeroOnRelease) {
  finger(PointerPhase::Down, {50, -20});
  for (int i = 0; i < 5; ++i) {
    // Someone else zeroes the keys between frames; the held stick writes them again.
    world.store().setFloat("JoyStickValX", 0);
    world.store().setFloat("JoyStickValY", 0);
    world.frame(kFrame);
    EXPECT_NEAR(storeX(), 0.5f, 1e-4f) << "frame " << i;
    EXPECT_NEAR(storeY(), 0.2f, 1e-4f) << "frame " << i;
  }
  finger(PointerPhase::Up, {50, -20});
  EXPECT_FALSE(stick->held());
  // Compared exactly, because a release must leave a true 0 and not a small remainder that would
  // still steer.
  EXPECT_EQ(storeX(), 0);
  EXPECT_EQ(storeY(), 0);
  EXPECT_EQ(knob->anchoredPosition, (Vec2{0, 0}));
  world.store().setFloat("JoyStickValX", 0.7f);
  world.frame(kFrame);
  EXPECT_EQ(storeX(), 0);  // released, it still writes its 0 every frame
}

TEST_F(Joystick, TheKnobFollowsAFingerThatLeavesTheStick) {
  finger(PointerPhase::Down, {10, 0});
  finger(PointerPhase::Move, {0, 400});  // far below, outside the widget
  // 400 pixels down would be -4 radii, so the value is held at -1 while the direction is kept.
  EXPECT_NEAR(stick->value().y, -1, 1e-4f);
  EXPECT_NEAR(knob->anchoredPosition.y, -100, 1e-2f);
  // Coming back inside gives 20 / 100 at once: the value depends on where the finger is now, not
  // on how far it overshot.
  finger(PointerPhase::Move, {20, 0});
  EXPECT_NEAR(stick->value().x, 0.2f, 1e-4f);
}

TEST_F(Joystick, HidingAHeldStickLetsGo) {
  finger(PointerPhase::Down, {100, 0});
  ASSERT_EQ(storeX(), 1);
  base.setActive(false);
  // No frame runs between hiding the stick and these checks, so the hold and the stored value must
  // be cleared by the deactivation itself.
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(storeX(), 0);
  // The finger lifts while the stick is hidden, so the later touch with the same id 0 begins a new
  // press.
  world.input().pointer(0, PointerPhase::Up, centre);
  base.setActive(true);
  world.frame(kFrame);
  finger(PointerPhase::Down, {0, -50});
  EXPECT_NEAR(storeY(), 0.5f, 1e-4f);
}

TEST_F(Joystick, OnlyTheFirstFingerSteers) {
  finger(PointerPhase::Down, {50, 0}, 0);
  // The second finger lands on the same stick. Were it followed, the store would read -0.5 here
  // and -0.9 after its move.
  finger(PointerPhase::Down, {-50, 0}, 1);
  finger(PointerPhase::Move, {-90, 0}, 1);
  EXPECT_NEAR(storeX(), 0.5f, 1e-4f);
  // Lifting the second finger must not end the first one's hold.
  finger(PointerPhase::Up, {-90, 0}, 1);
  EXPECT_TRUE(stick->held());
  EXPECT_NEAR(storeX(), 0.5f, 1e-4f);
  finger(PointerPhase::Up, {50, 0}, 0);
  EXPECT_EQ(storeX(), 0);
}

TEST_F(Joystick, AFingerElsewhereMovesNothing) {
  // The stick reaches 100 pixels each way from its centre, so this touch misses it, and sliding
  // onto it afterwards must not take hold.
  finger(PointerPhase::Down, {400, -300});
  finger(PointerPhase::Move, {0, 0});
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(storeX(), 0);
}

TEST_F(LookJoystick, ReportsHorizontalAndVerticalAxesAndLeavesTheStoreAlone) {
  finger(PointerPhase::Down, {0, 0});
  finger(PointerPhase::Move, {-40, -70});
  EXPECT_NEAR(world.input().axis("Horizontal"), -0.4f, 1e-4f);
  EXPECT_NEAR(world.input().axis("Vertical"), 0.7f, 1e-4f);
  EXPECT_NEAR(stick->axis("Horizontal"), -0.4f, 1e-4f);
  EXPECT_NEAR(stick->axis("Vertical"), 0.7f, 1e-4f);
  EXPECT_EQ(stick->axis("Jump"), 0);
  // hasKey tells a key that was never written from one that was written as 0.
  EXPECT_FALSE(world.store().hasKey("JoyStickValX"));
  EXPECT_FALSE(world.store().hasKey("JoyStickValY"));
  finger(PointerPhase::Up, {-40, -70});
  EXPECT_EQ(world.input().axis("Horizontal"), 0);
  EXPECT_EQ(world.input().axis("Vertical"), 0);
}

constexpr float kSpeed = 2;

// A capsule person on a ground mesh, the main camera looking along +z.
struct Walker : ::testing::Test {
  cb::World world;
  cb::Object& ground = world.scene().createObject("Ground");
  cb::Object& cameraObject = world.scene().createObject("Main Camera");
  cb::Object& player = world.scene().createObject("Player");
  cb::Object& model = world.scene().createObject("Model", &player);
  cb::Animator& animator = model.addComponent<cb::Animator>();
  cb::Rigidbody* body = nullptr;
  cb::WalkingCharacter* walker = nullptr;

  // The capsule's centre is at half its height, so its bottom sits at the player's origin, which
  // starts 0.02 above the ground. With turnSpeed 0 the movement tests still expect the player to
  // face its way, so 0 does not mean that it cannot turn.
  Walker() {
    auto& mesh = ground.addComponent<cb::MeshCollider>();
    mesh.shape = "box";
    mesh.size = {200, 1, 200};
    ground.transform().setPosition({0, -0.5f, 0});  // top face at y = 0
    cameraObject.transform().setPosition({0, 3, -6});
    player.transform().setPosition({0, 0.02f, 0});
    body = &player.addComponent<cb::Rigidbody>();
    body->mass = 70;
    auto& capsule = player.addComponent<cb::CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    walker = &player.addComponent<cb::WalkingCharacter>();
    walker->walkSpeed = kSpeed;
    walker->turnSpeed = 0;
    run(0.5f);  // settle on the ground
  }
  // The quiet flag belongs to the log, not to this world, so it is reset here even when a test
  // that set it ends early on a failure.
  ~Walker() override { cb::Log::setQuiet(false); }
  void run(float seconds) {
    // Rounded, because a float quotient such as 0.2 / kFrame may fall just under 12 and truncation
    // would then lose a frame.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
      world.frame(kFrame);
  }
  // The keys keep their values through later frames, as this world has no stick that would write
  // over them.
  void stick(float x, float y) {
    world.store().setFloat("JoyStickValX", x);
    world.store().setFloat("JoyStickValY", y);
  }
  Vec3 at() const { return player.transform().position(); }
};

struct WalkCase {
  const char* name;
  Vec3 cameraEuler;
  Vec2 stick;
  Vec3 velocity;  // expected, on the ground
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }

class WalkerMoves : public Walker, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkerMoves, AsTheStickSaysRelativeToTheCameraHeading) {
  const WalkCase& c = GetParam();
  cameraObject.transform().setEulerAngles(c.cameraEuler);
  const Vec3 from = at();
  stick(c.stick.x, c.stick.y);
  // The start is left out of the measurement, so the next 60 frames cover one second at full
  // speed.
  run(0.2f);  // under way
  const Vec3 mid = at();
  run(1);
  const Vec3 moved = at() - mid;
  EXPECT_NEAR(moved.x, c.velocity.x, 0.05f);
  EXPECT_NEAR(moved.z, c.velocity.z, 0.05f);
  EXPECT_NEAR(at().y, from.y, 0.02f) << "stands on the ground";
  EXPECT_TRUE(walker->walking());
  const Vec3 facing = player.transform().forward();
  const Vec3 way = c.velocity.normalized();
  EXPECT_NEAR(facing.x, way.x, 1e-3f);
  EXPECT_NEAR(facing.z, way.z, 1e-3f);
  EXPECT_NEAR(facing.y, 0, 1e-3f) << "stays upright";
}

const float kHalfRoot2 = std::sqrt(0.5f);

// The expected velocity is the stick turned by the camera's heading alone. A pitch of 20 must not
// slow the walk, and a yaw of 90 turns forward into +x and right into -z. Looking straight down,
// the view has no horizontal part, yet the heading must still come out as +z. The stick {1, 1} is
// cut to length 1, giving 2 * 0.7071 = 1.414 on each axis.
INSTANTIATE_TEST_SUITE_P(
    Walker, WalkerMoves,
    ::testing::Values(
        WalkCase{"Forward", {20, 0, 0}, {0, 1}, {0, 0, kSpeed}},
        WalkCase{"Right", {20, 0, 0}, {1, 0}, {kSpeed, 0, 0}},
        WalkCase{"BackHalfStick", {20, 0, 0}, {0, -0.5f}, {0, 0, -kSpeed / 2}},
        WalkCase{"ForwardWithTheCameraTurnedRight", {20, 90, 0}, {0, 1}, {kSpeed, 0, 0}},
        WalkCase{"RightWithTheCameraTurnedRight", {20, 90, 0}, {1, 0}, {0, 0, -kSpeed}},
        WalkCase{"ForwardWithTheCameraTurnedAround", {0, 180, 0}, {0, 1}, {0, 0, -kSpeed}},
        WalkCase{"ForwardWithTheCameraLookingStraightDown", {90, 0, 0}, {0, 1}, {0, 0, kSpeed}},
        // A full diagonal is no faster than a straight walk.
        WalkCase{"DiagonalAtWalkSpeed",
                 {0, 0, 0},
                 {1, 1},
                 {kSpeed * kHalfRoot2, 0, kSpeed* kHalfRoot2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Walker, StopsWhenBothKeysAreZero) {
  stick(0.6f, 0.8f);
  run(1);
  ASSERT_TRUE(walker->walking());
  ASSERT_TRUE(animator.getBool("walk"));
  stick(0, 0);
  run(0.1f);
  const Vec3 stopped = at();
  run(2);
  EXPECT_LT(cb::distance(at(), stopped), 0.01f);
  EXPECT_FALSE(walker->walking());
  EXPECT_FALSE(animator.getBool("walk"));
  EXPECT_EQ(walker->moveVelocity(), (Vec3{0, 0, 0}));
}

TEST_F(Walker, AWallStopsIt) {
  cb::Object& wall = world.scene().createObject("Wall");
  wall.addComponent<cb::BoxCollider>().size = {10, 3, 0.5f};
  wall.transform().setPosition({0, 1.5f, 3});
  stick(0, 1);
  run(4);
  // The wall's near face is at 3 - 0.25 = 2.75 and the capsule's radius keeps the centre 0.3 short
  // of it, at 2.45, plus 0.05 of slack. Unhindered, four seconds would carry it to about 8; the
  // lower bound shows that it did reach the wall.
  EXPECT_LT(at().z, 3 - 0.25f - 0.3f + 0.05f);
  EXPECT_GT(at().z, 2);
  EXPECT_NEAR(at().y, 0.02f, 0.05f);
}

TEST_F(Walker, AStandingBusStopsIt) {
  cb::Object& bus = world.scene().createObject("Bus");
  bus.transform().setPosition({3, 1.5f, 0});
  auto& bounds = bus.addComponent<cb::BoxCollider>();
  bounds.size = {1, 3, 12};
  bus.addComponent<cb::Rigidbody>().isKinematic = true;
  stick(1, 0);
  run(4);
  // The near side of the bus is at 2.5, which leaves the walker's centre at 2.2 plus slack. The
  // bus is kinematic, so being walked into must not shift it at all.
  EXPECT_LT(at().x, 3 - 0.5f - 0.3f + 0.05f);
  EXPECT_EQ(bus.transform().position(), (Vec3{3, 1.5f, 0}));
}

TEST_F(Walker, TurnsAtItsTurnSpeed) {
  walker->turnSpeed = 90;
  stick(1, 0);  // facing +z, walking +x
  run(0.5f);
  const Vec3 f = player.transform().forward();
  // atan2(x, z) gives the heading from +z towards +x; 90 degrees a second for half a second makes
  // 45.
  EXPECT_NEAR(std::atan2(f.x, f.z) * cb::kRadToDeg, 45, 3);
  // Another second would allow 135 degrees in all, so this also checks that the turn ends at the
  // walking direction.
  run(1);
  EXPECT_NEAR(player.transform().forward().x, 1, 1e-3f);
}

TEST_F(Walker, ACameraFieldWinsOverTheMainCamera) {
  cb::Object& other = world.scene().createObject("Side View");
  other.transform().setEulerAngles({0, -90, 0});  // looking along -x
  // The player is off while the field changes, so its reactivation happens with the new camera
  // already set.
  player.setActive(false);
  walker->camera = &other;
  player.setActive(true);
  stick(0, 1);
  run(0.2f);
  const Vec3 mid = at();
  run(1);
  EXPECT_NEAR((at() - mid).x, -kSpeed, 0.05f);
}

TEST_F(Walker, WithoutABodyOrACameraItSaysSoOnce) {
  cb::Log::setQuiet(true);
  // Starts from an empty record, so that the count below holds only what this test provokes.
  cb::Log::clearRecent();
  cb::Object& ghost = world.scene().createObject("Ghost");
  ghost.addComponent<cb::WalkingCharacter>();
  cameraObject.setActive(false);
  world.store().setFloat("JoyStickValY", 1);
  run(1);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "no Rigidbody"));
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "no object named 'Main Camera'"));
  // Sixty frames have run, so a message repeated each frame would push the count far past two.
  int lines = 0;
  for (const cb::LogLine& l : cb::Log::recent()) lines += l.level == cb::LogLevel::Error;
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(ghost.transform().position(), (Vec3{0, 0, 0}));
}

// NaN must count as no deflection and 40 as a full one, which leaves a straight walk along +z at
// kSpeed.
TEST_F(Walker, StrayStoreValuesAreHeldToTheStick) {
  stick(std::nanf(""), 40);
  run(0.2f);
  const Vec3 mid = at();
  run(1);
  EXPECT_NEAR((at() - mid).z, kSpeed, 0.05f);
  EXPECT_NEAR((at() - mid).x, 0, 0.01f);
}

}  // namespace
