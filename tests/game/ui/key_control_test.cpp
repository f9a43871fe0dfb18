#include "game/ui/key_control.hpp"

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/widget.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

// A button and a hold-to-drive pedal on a 1280×720 canvas, each worked by a key.
struct Keys : ::testing::Test {
  cb::World world;
  cb::Object& canvas = world.scene().createObject("Canvas");
  int clicks = 0, held = 0;

  Keys() {
    canvas.addComponent<cb::Canvas>();
    canvas.addComponent<cb::Widget>().stretch({0, 0}, {1, 1});
  }
  cb::Object& widget(const char* name, cb::Vec2 at) {
    cb::Object& o = world.scene().createObject(name, &canvas);
    o.addComponent<cb::Widget>().place({0.5f, 0.5f}, at, {120, 120});
    o.addComponent<cb::Image>();
    return o;
  }
  cb::Button& button(const char* name, cb::Vec2 at, std::vector<std::string> keys) {
    cb::Object& o = widget(name, at);
    auto& b = o.addComponent<cb::Button>();
    b.clickListeners.add([this] { ++clicks; });
    o.addComponent<game::KeyControl>().keys = std::move(keys);
    return b;
  }
  void key(cb::Key k, bool down) {
    world.input().setKey(k, down);
    world.frame(kFrame);
  }
};

TEST_F(Keys, AKeyPressesAButtonAndClicksItWhenItComesUp) {
  cb::Button& pause = button("Pause", {500, 300}, {"P", "Escape"});
  world.frame(kFrame);
  for (cb::Key k : {cb::Key::P, cb::Key::Escape}) {
    const int before = clicks;
    key(k, true);
    EXPECT_TRUE(pause.pressed());
    EXPECT_EQ(clicks, before) << "a finger clicks when it comes up";
    key(k, false);
    EXPECT_FALSE(pause.pressed());
  }
  EXPECT_EQ(clicks, 2);
  // Let go while it was hidden, it does not click when it shows again.
  key(cb::Key::P, true);
  pause.object().setActive(false);
  key(cb::Key::P, false);
  pause.object().setActive(true);
  world.frame(kFrame);
  EXPECT_EQ(clicks, 2);
  key(cb::Key::N, true);
  key(cb::Key::N, false);
  EXPECT_EQ(clicks, 2) << "a key it does not name";
}

TEST_F(Keys, AHeldKeyHoldsAPedalUntilItComesUpOrThePedalIsHidden) {
  cb::Object& pedal = widget("Pedal", {-400, -200});
  auto& events = pedal.addComponent<cb::PointerEvents>();
  events.downListeners.add([this](const cb::PointerData&) { ++held; });
  pedal.addComponent<game::KeyControl>().keys = {"N"};
  world.frame(kFrame);
  key(cb::Key::N, true);
  for (int i = 0; i < 30; ++i) world.frame(kFrame);
  EXPECT_EQ(events.heldCount(), 1);
  key(cb::Key::N, false);
  EXPECT_EQ(events.heldCount(), 0);
  // Hidden while the key is down, it lets go; shown again, the next press holds it again.
  key(cb::Key::N, true);
  pedal.setActive(false);
  world.frame(kFrame);
  pedal.setActive(true);
  key(cb::Key::N, false);
  EXPECT_EQ(events.heldCount(), 0);
  key(cb::Key::N, true);
  EXPECT_EQ(events.heldCount(), 1);
  EXPECT_EQ(held, 3);
}

TEST_F(Keys, AWidgetUnderADialogKeepsStillAndOneShownThisFrameWaits) {
  // A pause that opens its dialog as the key goes down, and the dialog's resume on that key.
  cb::Object& pause = widget("Pause", {0, 0});
  pause.addComponent<cb::PointerEvents>().downListeners.add([this](const cb::PointerData&) {
    ++held;
    world.scene().findPath("Canvas/Dialog")->setActive(true);
  });
  pause.addComponent<game::KeyControl>().keys = {"P"};
  cb::Object& dialog = widget("Dialog", {0, 0});
  dialog.getComponent<cb::Widget>()->stretch({0, 0}, {1, 1});
  cb::Object& resume = world.scene().createObject("Resume", &dialog);
  resume.addComponent<cb::Widget>().place({0.5f, 0.5f}, {0, -100}, {200, 90});
  resume.addComponent<cb::Image>();
  resume.addComponent<cb::Button>().clickListeners.add([this] { ++clicks; });
  resume.addComponent<game::KeyControl>().keys = {"P"};
  // Shown once before, as a dialog is after its first pause.
  dialog.setActive(true);
  world.frame(kFrame);
  dialog.setActive(false);
  world.frame(kFrame);
  key(cb::Key::P, true);
  key(cb::Key::P, false);
  ASSERT_TRUE(dialog.activeSelf());
  EXPECT_EQ(clicks, 0) << "the key that opened the dialog does not resume it";
  key(cb::Key::P, true);
  key(cb::Key::P, false);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(held, 1) << "the dialog covers the pause button";
}

}  // namespace
