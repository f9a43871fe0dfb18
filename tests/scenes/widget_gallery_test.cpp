/*
 * Taps and presses the gallery's widgets and reads back their text, state and sound, then measures
 * the layout at three screen shapes. The fixture loads the scene before each test; the scripts act
 * on it by object path or screen pixel, and the tests compare components before and after. The
 * layout test collects what is drawn through the fixture's component search and compares screen
 * corners, which takes a frame run after each change of size or dialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"
#include "pressable.hpp"
#include "scene_test.hpp"

namespace {

using scenes_test::pressable;

// The widget gallery played headless: every prefab of content/prefabs/ui at work.
struct WidgetGallery : cbtest::SceneTest {
  void SetUp() override { ASSERT_TRUE(load("WidgetGallery")); }
  // Every object under the canvas that is shown and has `T`.
  template <class T>
  std::vector<T*> shown() {
    std::vector<T*> out;
    at("Canvas").getComponentsInChildren(out);
    return out;
  }
};

TEST_F(WidgetGallery, LoadsWithoutAnErrorLine) {
  EXPECT_EQ(cbtest::errorLines(), std::vector<std::string>{});
}

TEST_F(WidgetGallery, PlayOpensTheDialogAndItsButtonsCloseItWithAClick) {
  // The source is checked to be silent before the tap, so that finding it playing afterwards can
  // be put down to the press.
  auto* click = at("buttonclick").getComponent<cb::AudioSource>();
  ASSERT_NE(click, nullptr);
  EXPECT_FALSE(click->isPlaying());
  play(
      "expect hidden Canvas/Dialog\n"
      "tap Canvas/Menu/Play\n"
      "expect shown Canvas/Dialog\n"
      "expect text Canvas/Dialog/Panel/Title \"Level Complete!\"\n"
      "expect text Canvas/Dialog/Panel/Buttons/Button3/Label \"Next\"\n");
  EXPECT_TRUE(click->isPlaying());
  // Each pass opens the dialog again because the previous one ended with it closed. The trace
  // names the button, as all three share one script.
  for (const char* close : {"Canvas/Dialog/Panel/Buttons/Button1",
                            "Canvas/Dialog/Panel/Buttons/Button3", "Canvas/Dialog/Panel/Close"}) {
    SCOPED_TRACE(close);
    // The joined string is a temporary that lives until the call returns, so passing its c_str()
    // is valid here.
    play(("tap Canvas/Menu/Play\ntap " + std::string(close) + "\nexpect hidden Canvas/Dialog\n")
             .c_str());
  }
}

TEST_F(WidgetGallery, ThePlusAddsToTheCashCounter) {
  // Two taps of 500 each: 1250 + 500 + 500 = 2250.
  play(
      "expect text Canvas/CashCounter/Value \"1250\"\n"
      "tap Canvas/CashCounter/AddCash\ntap Canvas/CashCounter/AddCash\n"
      "expect text Canvas/CashCounter/Value \"2250\"\n");
}

TEST_F(WidgetGallery, TheTogglesFlipTheirSwitchesAndTheSliderFollowsTheFinger) {
  auto& music = *at("Canvas/Settings/Music").getComponent<cb::Toggle>();
  auto& musicOn = *at("Canvas/Settings/Music/Switch/On").getComponent<cb::Graphic>();
  // Both the toggle's value and the graphic of its switch are read, off first and then on, so a
  // toggle that changes without redrawing its switch fails too.
  EXPECT_FALSE(music.isOn());
  EXPECT_FALSE(musicOn.enabled());
  play("tap Canvas/Settings/Music\n");
  EXPECT_TRUE(music.isOn());
  EXPECT_TRUE(musicOn.enabled());

  auto& volume = *at("Canvas/Settings/Volume").getComponent<cb::Slider>();
  auto& handle = *at("Canvas/Settings/Volume/Track/Handle").getComponent<cb::Widget>();
  auto& fill = *at("Canvas/Settings/Volume/Track/Fill").getComponent<cb::Widget>();
  EXPECT_FLOAT_EQ(volume.value(), 0.7f);
  // The slider's left end, at 1280 x 720: its centre less half its width.
  const cb::Vec2 centre = volume.object().getComponent<cb::Widget>()->screenCenter();
  // The press lands 105 pixels left of the centre and takes the value from 0.7 to nearly 0. The
  // limit of 0.05 leaves room for cutting the centre to whole pixels.
  const std::string press = "press 1 " + std::to_string(int(centre.x) - 105) + " " +
                            std::to_string(int(centre.y)) + "\nrelease 1\n";
  play(press.c_str());
  EXPECT_LT(volume.value(), 0.05f);
  // The fill's right anchor and the handle's left anchor are fractions of the track, so both must
  // equal the slider's value.
  EXPECT_NEAR(fill.anchorMax.x, volume.value(), 1e-6f);
  EXPECT_NEAR(handle.anchorMin.x, volume.value(), 1e-6f);
}

// Comparisons are strict, so boxes that merely touch do not overlap: one ending at x 100 and
// another starting at x 100 give 100 > 100, which is false. With y down, a bottom edge has the
// larger y, hence p[0].y against q[1].y.
bool overlap(const cb::Object& a, const cb::Object& b) {
  const auto p = cb::layout::of(a).corners(), q = cb::layout::of(b).corners();
  // Screen corners: [0] bottom-left, [2] top-right, y down.
  return p[2].x > q[0].x && q[2].x > p[0].x && p[0].y > q[1].y && q[0].y > p[1].y;
}

// At 16:9, 21:9 and 4:3 every drawn widget is on the screen, the groups on the canvas do not
// run into each other, no two things a finger presses overlap, and the open dialog's buttons
// sit inside its panel.
TEST_F(WidgetGallery, FitsEveryScreenShapeFrom4By3To21By9) {
  for (const cb::Vec2 screen : {cb::Vec2{1280, 720}, cb::Vec2{1680, 720}, cb::Vec2{960, 720}}) {
    SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    world.service<cb::UiSystem>().setScreenSize(screen);
    for (const bool dialog : {false, true}) {
      at("Canvas/Dialog").setActive(dialog);
      // Runs a frame so that the new screen size and the dialog's state take effect before corners
      // are read.
      driver.advanceFrames(1);
      std::vector<cb::Object*> pressed;
      for (cb::Graphic* g : shown<cb::Graphic>()) {
        // A shown object can still carry a disabled graphic, as a switch that is off does; it
        // draws nothing and is left out.
        if (!g->enabled()) continue;
        for (const cb::Vec2 corner : cb::layout::of(g->object()).corners())
          EXPECT_TRUE(corner.x >= -0.5f && corner.y >= -0.5f && corner.x <= screen.x + 0.5f &&
                      corner.y <= screen.y + 0.5f)
              << g->object().path() << " leaves the screen";
        // An object with several graphics turns up once for each. Comparing with the last entry
        // drops the repeats, provided they come in a row; a repeat kept here would be reported as
        // overlapping itself.
        if (pressable(g->object()) && (pressed.empty() || pressed.back() != &g->object()))
          pressed.push_back(&g->object());
      }
      if (dialog) {
        const auto panel = cb::layout::of(at("Canvas/Dialog/Panel")).corners();
        for (const char* b : {"Button1", "Button2", "Button3"}) {
          const auto button =
              cb::layout::of(at(("Canvas/Dialog/Panel/Buttons/" + std::string(b)).c_str()))
                  .corners();
          EXPECT_GE(button[0].x, panel[0].x) << b << " inside the panel";
          EXPECT_LE(button[2].x, panel[2].x) << b << " inside the panel";
        }
        continue;  // the dialog's backdrop covers everything under it, as it should
      }
      for (std::size_t i = 0; i < pressed.size(); ++i)
        for (std::size_t j = i + 1; j < pressed.size(); ++j)
          EXPECT_FALSE(overlap(*pressed[i], *pressed[j]))
              << pressed[i]->path() << " overlaps " << pressed[j]->path();
      // These are the canvas's direct children. The dialog is inactive in this pass, so the check
      // on activeSelf leaves it out.
      const auto& groups = at("Canvas").children();
      for (std::size_t i = 0; i < groups.size(); ++i)
        for (std::size_t j = i + 1; j < groups.size(); ++j)
          if (groups[i]->activeSelf() && groups[j]->activeSelf()) {
            EXPECT_FALSE(overlap(*groups[i], *groups[j]))
                << groups[i]->path() << " runs into " << groups[j]->path();
          }
    }
  }
}

}  // namespace
