/*
 * Tests small helpers used while driving: speed meter, bus pointer, scrolling arrow, look-around
 * camera, flame pictures and objective dialog. Each test builds just the objects its helper needs,
 * sets the input it reads, such as a store value, a pointer drag or the time scale, and runs
 * frames before checking the result. Several tests set a state opposite to the expected one first,
 * so a helper that does nothing fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/render/components/mesh_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/widget.hpp"
#include "game/level/arrow.hpp"
#include "game/level/camera_follow_example.hpp"
#include "game/level/car_pointer_script.hpp"
#include "game/level/flame_animation.hpp"
#include "game/level/objective_dialog_script.hpp"
#include "game/level/speed_meter.hpp"
#include "level_fixture.hpp"
#include "platform/walker/joystick.hpp"

namespace {

using leveltest::LevelTest;

struct MeterRow {
  float stored;
  const char* shown;
};

// GoogleTest finds this overload by the row's namespace and uses it to print the parameter in its
// output.
void PrintTo(const MeterRow& r, std::ostream* out) { *out << "BusSpeed " << r.stored; }

struct Meter : LevelTest, ::testing::WithParamInterface<MeterRow> {};

TEST_P(Meter, ShowsThreeTimesTheSpeedEitherWayAndTurnsTheNeedle) {
  const MeterRow& r = GetParam();
  auto& meter = make("Meter").addComponent<game::SpeedMeter>();
  meter.busSpeedText = &make("Number").addComponent<cb::Text>();
  cb::Object& needle = make("Needle");
  meter.needle = &needle;
  // Written before the frame, since the meter reads the speed while that frame runs.
  world.store().setFrameFloat("BusSpeed", r.stored);
  frames(1);
  EXPECT_EQ(meter.busSpeedText->text, r.shown);
  const float shown = std::abs(r.stored * 3);
  EXPECT_FLOAT_EQ(meter.finalAngle, shown / 100 * -160 * 0.5f);
  // Angles may be read back as 335.04 instead of -24.96. Taking the remainder by 360 makes such
  // equal directions compare as equal.
  EXPECT_NEAR(std::remainder(needle.transform().localEulerAngles().z - meter.finalAngle, 360.0f), 0,
              1e-3f);
}

// The pair -5 and 5 must give the same text, and 100 / 3 gives a reading of 100 with a needle
// angle of -80.
INSTANTIATE_TEST_SUITE_P(Speeds, Meter,
                         ::testing::Values(MeterRow{10.4f, "31"}, MeterRow{-5, "15"},
                                           MeterRow{5, "15"}, MeterRow{0, "0"},
                                           MeterRow{100.0f / 3, "100"}));

TEST_F(LevelTest, TheBusPointerRidesOverTheThirdBusWhicheverWasChosen) {
  cb::Object& cars = make("Cars");
  for (int i = 0; i < 4; ++i) make("Bus" + std::to_string(i), true, &cars);
  cb::Object& third = *cars.child(2);
  third.transform().setPositionAndRotation({12, 0.5f, -30}, cb::Quat::euler(0, 40, 0));
  // The stored choice is 1, yet the pointer must take the child at index 2, so the test fails if
  // the choice is followed.
  world.store().setInt("SelectedBus", 1);
  cb::Object& marker = make("Pointer");
  // A height of 9 against the bus's 0.5 shows that x and z are copied and y is not.
  marker.transform().setPosition({0, 9, 0});
  auto& pointer = marker.addComponent<game::CarPointerScript>();
  frames(1);
  EXPECT_EQ(pointer.SelectedCar.get(), &third);
  const cb::Vec3 at = marker.transform().position();
  EXPECT_NEAR(at.x, 12, 1e-4f);
  EXPECT_NEAR(at.y, 9, 1e-4f) << "keeps its own height";
  EXPECT_NEAR(at.z, -30, 1e-4f);
  const cb::Vec3 turn = marker.transform().eulerAngles();
  EXPECT_NEAR(turn.y, 40, 1e-3f);
  // The turn about y comes from the bus, while the 90 about z does not, as the bus was placed with
  // none.
  EXPECT_NEAR(turn.z, 90, 1e-3f);
}

TEST_F(LevelTest, TheArrowsTextureScrollsWithGameTime) {
  cb::Object& quad = make("Quad");
  auto& look = quad.addComponent<cb::MeshRenderer>();
  auto& arrow = make("Arrow").addComponent<game::Arrow>();
  arrow.arrowQuad = &quad;
  seconds(2);
  EXPECT_NEAR(look.textureOffset.x, float(world.time().time()) * -0.5f, 1e-5f);
  // Two seconds at -0.5 a second give about -1. This bound rules out a clock that never moved, for
  // which the check above would also pass with 0.
  EXPECT_LT(look.textureOffset.x, -0.9f);
  world.time().setTimeScale(0);
  const float held = look.textureOffset.x;
  seconds(1);
  EXPECT_EQ(look.textureOffset.x, held);
}

// The look-around stick turns the camera's pivot; without one the pivot never turns.
TEST_F(LevelTest, TheLookAroundStickTurnsTheCameraPivot) {
  cb::Object& canvas = make("Canvas");
  canvas.addComponent<cb::Canvas>();
  cb::Object& stickObject = make("LookStick", true, &canvas);
  stickObject.addComponent<cb::Widget>().place({0.5f, 0.5f}, {}, {200, 200});
  stickObject.addComponent<cb::Image>();
  auto& stick = stickObject.addComponent<cb::LookJoystick>();
  cb::Object& pivot = make("Pivot");
  auto& look = make("Camera", true, &pivot).addComponent<game::CameraFollowExample>();
  frames(1);
  world.input().pointer(1, cb::PointerPhase::Down, {640, 360});
  // The pointer goes down at one point and is dragged 260 pixels to the right, which is enough for
  // the horizontal axis to read its full 1.
  world.input().pointer(1, cb::PointerPhase::Move, {900, 360});
  frames(1);
  ASSERT_NEAR(stick.axis("Horizontal"), 1, 1e-4f);
  // The stick is already held over, so these frames prove that the camera ignores it until the
  // reference is set.
  frames(30);
  EXPECT_NEAR(pivot.transform().eulerAngles().y, 0, 1e-4f) << "no stick wired";
  look.RotateJoystick = &stick;
  frames(60);
  // The tolerance of 0.2 degrees is slightly more than one frame's turn of 10 / 60, about 0.17.
  EXPECT_NEAR(pivot.transform().eulerAngles().y, 10, 0.2f) << "10 degrees a second";
}

TEST_F(LevelTest, TheFlameShowsFourPicturesAndAGapEachThreeHundredthsOfASecond) {
  auto& flame = make("Flame").addComponent<game::FlameAnimation>();
  auto& image = make("Picture").addComponent<cb::Image>();
  flame.Flame = &image;
  flame.flame1 = "flame_a";
  flame.flame2 = "flame_b";
  flame.flame3 = "flame_c";
  flame.flame4 = "flame_d";
  image.setEnabled(false);
  // This short frame starts the animation, so that the slots are counted from here.
  world.frame(0.005f);  // starts
  // A null entry is the gap, in which the image is disabled. One round is the gap and four
  // pictures, 5 * 0.03 = 0.15 seconds, and the last two entries check that it repeats.
  const char* slots[] = {nullptr, "flame_a", "flame_b", "flame_c", "flame_d", nullptr, "flame_a"};
  for (const char* slot : slots) {
    // Half a slot before the check and half after it keep the samples 0.015 seconds from the slot
    // edges, so rounding cannot move one into the neighbouring slot.
    world.frame(0.015f);  // the middle of the slot
    EXPECT_EQ(image.enabled(), slot != nullptr);
    if (slot) {
      EXPECT_EQ(image.sprite, slot);
    }
    world.frame(0.015f);
  }
  world.time().setTimeScale(0);
  const std::string held = image.sprite;
  frames(10);
  EXPECT_EQ(image.sprite, held);
}

TEST_F(LevelTest, TheObjectiveDialogStartsTheLevelOnStartAndOnItsButton) {
  cb::Object& nitro = make("NitroButton");
  cb::Object& dialog = make("ObjectiveDialog");
  auto& level = make("Level").addComponent<game::GameplayScript>();
  level.LevelTime = {60};
  level.nitrobutton = &nitro;
  auto& click = sound("buttonclick", "click");
  auto& objective = make("Objective").addComponent<game::ObjectiveDialogScript>();
  objective.ObjectiveDialog = &dialog;
  // This flag is static and may still be true from an earlier test, so it is cleared before the
  // frame that must set it.
  game::GameplayScript::isGameStarted = false;
  level.check = false;
  frames(1);
  EXPECT_FALSE(dialog.activeSelf());
  EXPECT_FALSE(nitro.activeSelf());
  EXPECT_TRUE(level.check);
  EXPECT_TRUE(game::GameplayScript::isGameStarted);
  EXPECT_TRUE(click.isPlaying()) << "the click plays on start too";
  objective.ShowObjectiveDialog();
  EXPECT_TRUE(dialog.activeSelf());
  // Start has already hidden the button and set the flag, so both are reversed here; otherwise the
  // checks after the OK press would pass even if it did nothing.
  nitro.setActive(true);
  level.check = false;
  objective.OkButtonClicked();
  EXPECT_FALSE(dialog.activeSelf());
  EXPECT_FALSE(nitro.activeSelf());
  EXPECT_TRUE(level.check);
}

}  // namespace
