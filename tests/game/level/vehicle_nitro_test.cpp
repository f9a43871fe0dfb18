/*
 * Checks the nitro boost of a bus: charging the bar, pushing the body while the button is held,
 * draining, and widening the camera's view. The tests press the button through the level
 * controller or directly on the component, then advance the world by whole physics steps and
 * compare speed, fill and field of view with rates times elapsed time. Calling begin first sets
 * the game mode, runs one frame and then sets the fill and shows the button. The last two tests
 * move the bus into trigger volumes, a pick-up and a barrier.
 */
#include "game/level/vehicle_nitro.hpp"

#include <gtest/gtest.h>

#include "engine/physics/primitive_colliders.hpp"
#include "engine/render/components/camera.hpp"
#include "engine/render/components/mesh_renderer.hpp"
#include "level_fixture.hpp"

namespace {

// A bus body floating without gravity or drag, so that every change of its speed is the
// boost's, with the level controller that owns the nitro button and the main camera.
struct Nitro : leveltest::LevelScene {
  cb::Object& bus = make("Bus");
  cb::Rigidbody& body = bus.addComponent<cb::Rigidbody>();
  cb::BoxCollider& box = bus.addComponent<cb::BoxCollider>();
  game::VehicleNitro& nitro = bus.addComponent<game::VehicleNitro>();
  cb::Image& bar = make("Bar").addComponent<cb::Image>();
  cb::Object& burner1 = make("AfterBurner1", false);
  cb::Object& burner2 = make("AfterBurner2", false);
  cb::Camera& camera = make("Main Camera").addComponent<cb::Camera>();
  cb::AudioSource& whoosh = sound("NitroSound", "nitro");
  game::GameplayScript& controller = level({600});

  Nitro() {
    body.useGravity = false;
    body.drag = 0;
    body.angularDrag = 0;
    box.size = {2.5f, 2.7f, 12};
    nitro.nitrobar = &bar;
    nitro.Car1AfterBurner1 = &burner1;
    nitro.Car1AfterBurner2 = &burner2;
    nitro.value = 10;
    nitro.maxVelocity = 50;
    nitro.startLook = 60;
    nitro.EndLook = 70;
    camera.main = true;
    camera.fieldOfView = 60;
    controller.nitrobuttonsound = &whoosh;
  }
  // The mode is set before the first frame and the fill and button after it, so nothing that
  // happens in that frame can overwrite the test's starting state.
  void begin(game::Mode m, float fill) {
    mode(m);
    frames(1);
    bar.setFillAmount(fill);
    nitroButton.setActive(true);
  }
  float speed() const { return body.velocity().z; }
  /// Physics steps of 0.02 s, one per frame.
  void steps(int n) {
    // Making the frame exactly as long as a physics step keeps the two in line, so n steps are
    // also n frames and the expected sums are exact.
    for (int i = 0; i < n; ++i) world.frame(cb::Time::kFixedStep);
  }
};

TEST_F(Nitro, APickUpChargesTheBarAt35PerSecondUpToFull) {
  begin(game::Mode::Levels, 0);
  nitro.nitrobarimage = true;
  world.frame(0.01f);
  EXPECT_NEAR(bar.fillAmount(), 0.35f, 1e-5f);
  world.frame(0.01f);
  EXPECT_NEAR(bar.fillAmount(), 0.7f, 1e-5f);
  // At 35 a second this frame would add 0.7 to the 0.7 already there; the exact 1 shows that the
  // fill is clamped.
  world.frame(0.02f);
  EXPECT_EQ(bar.fillAmount(), 1);
}

TEST_F(Nitro, HoldingTheButtonPushesDrainsAndEmptiesAtATenthThenHidesTheButton) {
  begin(game::Mode::Levels, 1);
  // The controller passes the press on to the component and also plays the sound, which is why
  // this test goes through it.
  controller.NitroButtonClickedDown();
  EXPECT_TRUE(nitro.NitroClicked);
  EXPECT_TRUE(burner1.activeSelf() && burner2.activeSelf());
  EXPECT_TRUE(whoosh.isPlaying());
  steps(50);
  EXPECT_NEAR(bar.fillAmount(), 0.4f, 1e-4f) << "0.6 a second";
  EXPECT_NEAR(speed(), 10, 0.05f) << "10 m/s² for a second";
  EXPECT_TRUE(nitroButton.activeSelf());
  // The bar stands at 0.4 and loses 0.012 a step, so 25 steps bring it to 0.1, where the boost
  // ends. All 75 steps pushed, each adding 10 × 0.02 = 0.2 m/s, which makes 15.
  steps(25);
  EXPECT_EQ(bar.fillAmount(), 0) << "set to 0 once it reaches 0.1";
  EXPECT_FALSE(nitro.NitroClicked);
  EXPECT_FALSE(burner1.activeSelf() || burner2.activeSelf());
  EXPECT_FALSE(nitroButton.activeSelf());
  EXPECT_NEAR(speed(), 15, 0.05f) << "the step that emptied the bar pushed too";
  // The boost ended in the physics step, before the view was updated in the same frame, so one
  // frame of narrowing has already happened: 70 - 60 × 0.02 = 68.8.
  EXPECT_NEAR(camera.fieldOfView, 70 - 60 * cb::Time::kFixedStep, 1e-3f)
      << "and began to narrow the view";
  steps(10);
  EXPECT_NEAR(speed(), 15, 0.05f);
  EXPECT_FALSE(nitroButton.activeSelf()) << "hidden until the next pick-up";
  controller.NitroButtonClickedUp();
  EXPECT_FALSE(whoosh.isPlaying());
}

TEST_F(Nitro, AtTopSpeedTheButtonNeitherPushesNorDrainsAndAWideViewStaysWide) {
  begin(game::Mode::Levels, 1);
  nitro.NitroButtonClickedDown1();
  steps(10);
  // After 10 steps the view is at about 68 of 70, still widening. That makes the equality below
  // meaningful: above maxVelocity the widening stops as well.
  ASSERT_GT(camera.fieldOfView, 60);
  const float view = camera.fieldOfView, fill = bar.fillAmount();
  body.setVelocity({0, 0, 55});
  steps(10);
  EXPECT_NEAR(speed(), 55, 1e-3f);
  EXPECT_EQ(bar.fillAmount(), fill);
  EXPECT_TRUE(nitro.isNitro);
  EXPECT_EQ(camera.fieldOfView, view);
}

TEST_F(Nitro, InFreeDrivingAnEmptyBarGivesOneStepOfPushAndTheButtonComesBack) {
  begin(game::Mode::FreeDriving, 0);
  nitro.NitroButtonClickedDown1();
  steps(1);
  // One step of push is 10 × 0.02 = 0.2 m/s. The speed is the same five steps later, so the boost
  // did not restart although the button is visible again.
  EXPECT_NEAR(speed(), 10 * cb::Time::kFixedStep, 1e-4f);
  EXPECT_FALSE(nitro.NitroClicked);
  EXPECT_TRUE(nitroButton.activeSelf()) << "shown again by the frame after the step";
  steps(5);
  EXPECT_NEAR(speed(), 10 * cb::Time::kFixedStep, 1e-4f);
}

TEST_F(Nitro, TheViewWidensWhileBoostingAndNarrowsBackAfter) {
  begin(game::Mode::Levels, 1);
  nitro.NitroButtonClickedDown1();
  steps(5);
  EXPECT_NEAR(camera.fieldOfView, 64, 1e-3f) << "40 degrees a second";
  // Twenty steps would add 16 degrees to 64, so the view has to stop at EndLook. On the way back,
  // ten steps would take 12 off 64, and it stops at startLook.
  steps(20);
  EXPECT_EQ(camera.fieldOfView, 70);
  nitro.NitroButtonClickedUp1();
  steps(5);
  EXPECT_NEAR(camera.fieldOfView, 64, 1e-3f) << "60 degrees a second";
  steps(10);
  EXPECT_EQ(camera.fieldOfView, 60);
}

TEST_F(Nitro, TheImpulseModePushesEveryFrameWithoutTheBarOrTheView) {
  // Set before begin, whose frame is the first the component runs in.
  nitro.mode = game::VehicleNitro::Mode::Impulse;
  nitro.value = 1;
  begin(game::Mode::Levels, 1);
  nitro.NitroButtonClickedDown1();
  // The push here goes by frames and not by physics steps: three frames at a value of 1 give a
  // speed of 3, whatever their length.
  frames(3);
  EXPECT_NEAR(speed(), 3, 1e-3f);
  EXPECT_EQ(bar.fillAmount(), 1);
  EXPECT_EQ(camera.fieldOfView, 60);
}

TEST_F(Nitro, APickUpZoneShowsTheButtonAndHidesItselfWhileTheBusIsInIt) {
  begin(game::Mode::Levels, 0);
  nitroButton.setActive(false);
  bar.setEnabled(false);
  cb::Object& pickup = make("Pickup");
  pickup.setTag("nitro");
  pickup.transform().setPosition({0, 0, 30});
  auto& zone = pickup.addComponent<cb::BoxCollider>();
  zone.isTrigger = true;
  zone.size = {4, 4, 4};
  auto& model = pickup.addComponent<cb::MeshRenderer>();
  cb::Object& fire = make("FireMobile", true, &pickup);
  bus.transform().setPosition({0, 0, 30});
  steps(2);
  EXPECT_TRUE(nitro.nitrobarimage);
  EXPECT_TRUE(bar.enabled());
  EXPECT_TRUE(nitroButton.activeSelf());
  EXPECT_FALSE(model.enabled());
  EXPECT_FALSE(fire.activeSelf());
  EXPECT_GT(bar.fillAmount(), 0);
  // One more frame of charging would add 35 × 0.02 = 0.7 and fill the bar. Finding exactly 0.5
  // after the bus has left shows that no charge is added from then on.
  bar.setFillAmount(0.5f);
  bus.transform().setPosition({0, 0, 80});
  steps(2);
  EXPECT_FALSE(nitro.nitrobarimage);
  EXPECT_TRUE(model.enabled());
  EXPECT_TRUE(fire.activeSelf());
  EXPECT_EQ(bar.fillAmount(), 0.5f) << "a partial charge is kept";
}

TEST_F(Nitro, ABarrierTheBusTouchesFalls) {
  begin(game::Mode::Levels, 0);
  cb::Object& barrier = make("Barrier");
  barrier.setTag("barriers");
  barrier.transform().setPosition({0, 0, 30});
  auto& barrierBody = barrier.addComponent<cb::Rigidbody>();
  // Kinematic holds the barrier up against gravity until it is touched. Its box is a trigger, so
  // the bus can overlap it without being pushed by it.
  barrierBody.isKinematic = true;
  barrier.addComponent<cb::BoxCollider>().isTrigger = true;
  bus.transform().setPosition({0, 0, 30});
  steps(2);
  EXPECT_FALSE(barrierBody.isKinematic);
}

}  // namespace
