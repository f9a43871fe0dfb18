// The walker pushes the on-screen walking stick, and the real character walks where it is
// sent, whichever way the camera looks.
#include "tools/bot/walker.hpp"

#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/widget.hpp"
#include "platform/walker/joystick.hpp"
#include "platform/walker/walking_character.hpp"
#include "tools/bot/scene_index.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

// A floor, a camera, a character on foot, and a 200×200 stick at the bottom left of a canvas.
struct OnFoot : ::testing::Test {
  // Members are initialised in the order they are declared, so the world comes first and the
  // walker, built from the scene index and the fingers, last.
  cb::World world;
  cb::Object& player = world.scene().createObject("Player");
  cb::Object& camera = world.scene().createObject("Main Camera");
  bot::Fingers fingers{world};
  bot::SceneIndex scene{world};
  bot::StickWalker walker{scene, fingers};

  OnFoot() {
    cb::Object& floor = world.scene().createObject("Floor");
    auto& mesh = floor.addComponent<cb::MeshCollider>();
    mesh.shape = "box";
    mesh.size = {100, 1, 100};
    // The box is 1 m thick, so its centre at −0.5 puts the top of the floor at y = 0.
    floor.transform().setPosition({0, -0.5f, 0});
    player.transform().setPosition({0, 0.02f, 0});
    player.addComponent<cb::Rigidbody>().mass = 70;
    auto& capsule = player.addComponent<cb::CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    // Half the capsule's height, which puts its lowest point at the player's origin; the player
    // thus starts 2 cm above the floor.
    capsule.center = {0, 0.9f, 0};
    player.addComponent<cb::WalkingCharacter>();
    cb::Object& canvas = world.scene().createObject("Canvas");
    canvas.addComponent<cb::Canvas>();
    cb::Object& base = world.scene().createObject("Stick", &canvas);
    base.addComponent<cb::Widget>().place({0, 0}, {200, 200}, {200, 200});
    base.addComponent<cb::Image>();
    cb::Object& knob = world.scene().createObject("Knob", &base);
    knob.addComponent<cb::Widget>().place({0.5f, 0.5f}, {}, {80, 80});
    knob.addComponent<cb::Image>();
    base.addComponent<cb::Joystick>().knob = knob.getComponent<cb::Widget>();
    world.frame(kFrame);
  }
  bot::Ground at() const { return bot::onGround(player.transform().position()); }
};

struct Errand {
  const char* what;
  // Degrees about the vertical axis: 0 looks along +z, north, and 90 along +x, east.
  float cameraYaw;
  bot::Ground goal;
};

TEST_F(OnFoot, WalksToTheGoalWhicheverWayTheCameraLooks) {
  const Errand errands[] = {
      {"camera looking north, goal ahead and right", 0, {6, 8}},
      {"camera looking east, goal behind", 90, {-7, 3}},
      {"camera looking south-west, goal to the east", 225, {9, -2}},
  };
  // The character is not put back between errands. The second therefore starts near (6, 8), and
  // its goal lies 13 m west and 5 m south: with the camera looking east, that is backwards and to
  // the right.
  for (const Errand& e : errands) {
    SCOPED_TRACE(e.what);
    camera.transform().setEulerAngles({20, e.cameraYaw, 0});
    bool arrived = false;
    // At most 20 s of game time for an errand.
    for (int frame = 0; frame < 20 * 60 && !arrived; ++frame) {
      fingers.beforeFrame();
      arrived = walker.walk(at(), e.goal, 0.4f);
      world.frame(kFrame);
    }
    EXPECT_TRUE(arrived);
    // The frame in which the walker reports its arrival is still run, so the check allows twice
    // the 0.4 m asked for.
    EXPECT_LT((at() - e.goal).length(), 0.8f);
    // A finger left on the stick would keep the character walking past the goal.
    EXPECT_FALSE(fingers.isDown(bot::Fingers::kStick));
  }
}

}  // namespace
