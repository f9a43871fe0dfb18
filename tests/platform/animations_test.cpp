/*
 * Plays the person and door animations on their models and checks how the named parts move. A test
 * builds a model with an animator, switches a controller's flag by name, runs frames of a sixtieth
 * of a second and reads the local angle or position of a part. The parts are looked up as children
 * once the object is active. Results are compared as directions and ranges where the exact pose
 * does not matter, and closely where two parts or two worlds must agree.
 */
#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/components/animator.hpp"
#include "engine/render/components/draw_list.hpp"
#include "engine/render/components/model.hpp"

namespace {

using cb::Animator;
using cb::Object;

class Animations : public ::testing::Test {
 protected:
  // Keeps the object inactive until the model and controller are named, so that both components
  // start with their settings in place. `animator` then refers to the model made last.
  Object& modelWithAnimator(const char* model, const char* controller) {
    Object& o = world.scene().createObject(model);
    o.setActive(false);
    o.addComponent<cb::Model>().model = model;
    animator = &o.addComponent<Animator>();
    animator->controller = controller;
    o.setActive(true);
    return o;
  }
  void run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) world.frame(1.0f / 60);
  }
  // Folds the angle into the range from -180 to 180, so that 350 reads as -10. Without this, legs
  // swinging opposite ways would read as 10 and 350 and could not be compared by sign.
  static float pitch(const Object& o) {
    const cb::Vec3 e = o.transform().localEulerAngles();
    return e.x > 180 ? e.x - 360 : e.x;
  }
  cb::World world;
  Animator* animator = nullptr;
};

TEST_F(Animations, WalkSwingsTheLegsInTurnAndStopsWhenCleared) {
  Object& person = modelWithAnimator("person", "person");
  Object& legL = *person.findChild("LegL");
  Object& legR = *person.findChild("LegR");
  run(0.5f);
  EXPECT_NEAR(pitch(legL), 0, 1e-3f) << "standing still until told to walk";
  animator->setBool("walk", true);
  EXPECT_TRUE(animator->getBool("walk"));
  float widest = 0;
  // Checks the legs on every frame for a second and a half. The widest swing is kept because legs
  // hanging still would also count as opposite.
  for (int i = 0; i < 90; ++i) {
    world.frame(1.0f / 60);
    EXPECT_NEAR(pitch(legL), -pitch(legR), 1e-2f) << "legs swing opposite";
    widest = std::max(widest, std::abs(pitch(legL)));
  }
  EXPECT_GT(widest, 20);
  EXPECT_FLOAT_EQ(animator->weight("walk"), 1);
  animator->setBool("walk", false);
  // Clearing the flag fades the walk out instead of cutting it; half a second is enough for its
  // weight to reach 0 and the legs to hang straight.
  run(0.5f);
  EXPECT_FLOAT_EQ(animator->weight("walk"), 0);
  EXPECT_NEAR(pitch(legL), 0, 1e-3f);
}

// A walker no one sees keeps its step but stays as it stands, so that once seen it is posed as
// one seen all along; one told to pose always is posed unseen too.
TEST_F(Animations, UnseenPartsStayPutWhileTheStepGoesOn) {
  // Each walker needs a world of its own, because `shown` is set on the world's draw list and
  // would otherwise apply to all three.
  struct Walker {
    cb::World world;
    Animator* animator = nullptr;
    Object* leg = nullptr;
  };
  auto walker = [](Walker& w, bool shown, bool alwaysPose) {
    w.world.service<cb::DrawList>().shown = shown;
    Object& o = w.world.scene().createObject("Person");
    o.setActive(false);
    o.addComponent<cb::Model>().model = "person";
    w.animator = &o.addComponent<Animator>();
    w.animator->controller = "person";
    w.animator->alwaysPose = alwaysPose;
    w.animator->setBool("walk", true);
    o.setActive(true);
    w.leg = o.findChild("LegL");
  };
  Walker seen, unseen, posed;
  walker(seen, true, false);
  walker(unseen, false, false);
  walker(posed, false, true);
  // Steps the three worlds side by side by the same amount, so that their walks stay in phase and
  // the angles can be compared as equal.
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i)
      for (Walker* w : {&seen, &unseen, &posed}) w->world.frame(1.0f / 60);
  };
  frames(40);
  EXPECT_GT(std::abs(pitch(*seen.leg)), 5);
  EXPECT_NEAR(pitch(*unseen.leg), 0, 1e-4f) << "not posed where no one sees it";
  EXPECT_FLOAT_EQ(pitch(*posed.leg), pitch(*seen.leg));
  // Once shown, a single frame must bring the leg to where the seen walker's is. Had the step
  // stood still while unseen, it would be 40 frames behind.
  unseen.world.service<cb::DrawList>().shown = true;
  frames(1);
  EXPECT_FLOAT_EQ(pitch(*unseen.leg), pitch(*seen.leg)) << "its step went on unseen";
}

TEST_F(Animations, DanceRaisesTheArms) {
  Object& person = modelWithAnimator("person", "person");
  animator->setBool("dance", true);
  run(1);
  // An arm raised sideways points its hand up, not down.
  Object& arm = *person.findChild("ArmL");
  // Takes a point half a unit down the arm from the shoulder. With the arm hanging it lies below
  // the shoulder, so finding it above means the arm has swung past the horizontal.
  const cb::Vec3 hand = arm.transform().transformPoint({0, -0.5f, 0});
  EXPECT_GT(hand.y, arm.transform().position().y);
}

TEST_F(Animations, DoorsSlideOpenAlongTheBodyAndClose) {
  Object& bus = modelWithAnimator("bus", "doors");
  Object& door = *bus.findChild("DoorFront");
  const cb::Vec3 shut = door.transform().localPosition();
  // Sets the flag through a call by name with a string argument, where the other tests use
  // `setBool`.
  animator->call("SetTrue", std::string("open"));
  run(1.2f);
  const cb::Vec3 open = door.transform().localPosition();
  EXPECT_GT(open.x, shut.x + 0.1f) << "out of the right side first";
  EXPECT_LT(open.z, shut.z - 0.9f) << "then back along the body";
  animator->call("SetFalse", std::string("open"));
  run(1.2f);
  // Measures the distance in all directions at once, so the door must have undone both the move
  // outwards and the slide back.
  EXPECT_NEAR((door.transform().localPosition() - shut).length(), 0, 1e-4f);
}

}  // namespace
