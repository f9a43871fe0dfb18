// The bot's taps on a real canvas: a button that shows where the one just tapped was is not
// pressed by the same tap, as the get-in and get-out buttons of a level share their place.
#include "tools/bot/fingers.hpp"

#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/widget.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

struct TwoButtonsInOnePlace : ::testing::Test {
  cb::World world;
  bot::Fingers fingers{world};
  cb::Object& canvas = world.scene().createObject("Canvas");
  cb::Object& enter = button("Enter");
  cb::Object& leave = button("Leave");
  int enters = 0, leaves = 0;

  TwoButtonsInOnePlace() {
    canvas.addComponent<cb::Canvas>();
    leave.setActive(false);
    enter.getComponent<cb::Button>()->clickListeners.add([this] {
      ++enters;
      enter.setActive(false);
      leave.setActive(true);
    });
    leave.getComponent<cb::Button>()->clickListeners.add([this] { ++leaves; });
    world.frame(kFrame);
  }
  cb::Object& button(const char* name) {
    cb::Object& b = world.scene().createObject(name, &canvas);
    b.addComponent<cb::Widget>().place({0.5f, 0.5f}, {}, {200, 100});
    b.addComponent<cb::Image>();
    b.addComponent<cb::Button>();
    return b;
  }
};

TEST_F(TwoButtonsInOnePlace, TappingAButtonEachFrameWhileItShowsClicksItOnceAndNotTheOneAfter) {
  for (int frame = 0; frame < 30; ++frame) {
    fingers.beforeFrame();
    if (enter.activeInHierarchy()) fingers.tap(enter);
    world.frame(kFrame);
  }
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(leaves, 0);
  EXPECT_TRUE(leave.activeInHierarchy());
  // The finger is free again: the button now showing takes the next tap.
  fingers.beforeFrame();
  EXPECT_TRUE(fingers.tap(leave));
  world.frame(kFrame);
  fingers.beforeFrame();
  world.frame(kFrame);
  EXPECT_EQ(leaves, 1);
}

}  // namespace
