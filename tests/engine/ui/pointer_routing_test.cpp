/*
 * Feeds made-up fingers into a world and checks which widget gets each press, drag and release.
 * Buttons, toggles and the pedals' press and release lists call a recorder behaviour by method
 * name, and the tests compare what it noted; run-time listeners are checked through captured
 * variables. The finger helper runs one frame per event, while tap puts a press and a release into
 * the same frame. Screen positions are in pixels from the top left of a 1280 by 720 screen, so the
 * canvas centre is {640, 360}.
 */
#include <gtest/gtest.h>

#include "engine/core/register.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "recorder.hpp"
#include "ui_fixture.hpp"

namespace cbtest {
// The click and press lists below find their method by string, so a name used in a cb::Call has to
// be listed here as well as exist on the class.
CB_REGISTER(UiRecorder) {
  CB_OP(c, Clicked);
  CB_OP(c, Named);
  CB_OP(c, SetRaceInput);
  CB_OP(c, SetOn);
}
}  // namespace cbtest

namespace {

using cb::PointerPhase;
using cb::Vec2;

// Adds the recorder to the one-canvas world. The base class is built first, so world already
// exists when the recorder reference is bound to a component inside it.
class Routing : public cbtest::UiTest {
 protected:
  Routing() : recorder(world.scene().createObject("Game").addComponent<cbtest::UiRecorder>()) {}

  /// A button whose click list names it.
  cb::Button& button(const std::string& name, Vec2 size = {200, 100}) {
    cb::Object& o = centred(name, size);
    auto& b = o.addComponent<cb::Button>();
    // The button's own name travels as the argument, so recorder.calls shows which button was
    // clicked and in what order.
    b.onClick.push_back({&recorder, "Named", cb::Arg{name}});
    return b;
  }
  cb::Call race(float v) { return {&recorder, "SetRaceInput", cb::Arg{v}}; }

  cbtest::UiRecorder& recorder;
  const Vec2 centre{640, 360};
};

using Calls = std::vector<std::string>;

// Both buttons have the same place and size, so only their order decides: the sibling created
// later lies on top.
TEST_F(Routing, ClickGoesToTheTopmostButtonOnly) {
  button("Under");
  button("Over");
  cb::Object& timer = world.scene().createObject("Timer", &canvasObject);
  timer.addComponent<cb::Widget>().stretch({0, 0}, {1, 1});
  timer.addComponent<cb::Text>();  // text on top takes no pointers unless asked to
  tap(centre);
  EXPECT_EQ(recorder.calls, Calls{"Over"});
}

// Covers two ways of taking the top button out of hit testing: its object is inactive, or the
// object is active but its image is disabled. Each tap must reach the lower button, hence two
// entries.
TEST_F(Routing, HiddenOrUndrawnTopButtonLetsTheClickThrough) {
  button("Under");
  cb::Button& over = button("Over");
  over.object().setActive(false);
  tap(centre);
  over.object().setActive(true);
  over.object().getComponent<cb::Image>()->setEnabled(false);  // drawing switched off
  tap(centre);
  EXPECT_EQ(recorder.calls, (Calls{"Under", "Under"}));
}

// A button that is not interactable still blocks what lies under it; neither button may record a
// call until the flag is set again.
TEST_F(Routing, NonInteractableButtonSwallowsWithoutClicking) {
  button("Under");
  cb::Button& over = button("Over");
  over.interactable = false;
  // The flag is a plain field, so a frame is run before the draw colour is read.
  world.frame(1.0f / 60);
  EXPECT_EQ(over.object().getComponent<cb::Image>()->drawColor(), over.disabledColor);
  tap(centre);
  EXPECT_TRUE(recorder.calls.empty());
  over.interactable = true;
  tap(centre);
  EXPECT_EQ(recorder.calls, Calls{"Over"});
}

TEST_F(Routing, LabelsAndImagesInsideAButtonClickIt) {
  cb::Button& b = button("Play");
  cb::Object& label = world.scene().createObject("Label", &b.object());
  label.addComponent<cb::Widget>().stretch({0, 0}, {1, 1});
  label.addComponent<cb::Text>().raycastTarget = true;
  // Anchored to the middle of the button's left edge at x = 540 and moved 20 right, the icon is
  // centred at {560, 360}, away from the point of the first tap.
  cb::Object& icon = box("Icon", &b.object(), {0, 0.5f}, {20, 0}, {30, 30});
  tap(centre);
  tap(*ui().centerOf(icon));
  EXPECT_EQ(recorder.calls, (Calls{"Play", "Play"}));
  // The two queries differ on purpose: widgetUnder gives the topmost widget hit, here the label,
  // while receiverUnder gives the ancestor that handles the click.
  EXPECT_EQ(ui().receiverUnder(centre), &b.object());
  EXPECT_EQ(ui().widgetUnder(centre), &label);
}

TEST_F(Routing, SceneClickListRunsBeforeRunTimeListeners) {
  cb::Button& b = button("Go");
  b.clickListeners.add([&] { recorder.calls.push_back("listener"); });
  const int once = b.clickListeners.add([&] { recorder.calls.push_back("once"); });
  // Removes a listener while the list is being run. "once" stands earlier in the list, so it has
  // already run on the first tap and is gone by the second, when removing the same id again must
  // do no harm.
  b.clickListeners.add([&] { b.clickListeners.remove(once); });
  tap(centre);
  tap(centre);
  EXPECT_EQ(recorder.calls, (Calls{"Go", "listener", "once", "Go", "listener"}));
}

TEST_F(Routing, PressedButtonShrinksAndDarkensUntilReleased) {
  cb::Button& b = button("Go");
  auto& w = *b.object().getComponent<cb::Widget>();
  // Corners 1 and 2 are top left and top right, so their x difference is the width on screen, with
  // the pressed scale included.
  const float width = w.corners()[2].x - w.corners()[1].x;
  finger(0, PointerPhase::Down, centre);
  EXPECT_TRUE(b.pressed());
  EXPECT_NEAR(w.corners()[2].x - w.corners()[1].x, width * b.pressedScale, 1e-3f);
  EXPECT_EQ(b.object().getComponent<cb::Image>()->drawColor(), b.pressedColor);
  finger(0, PointerPhase::Up, centre);
  EXPECT_FALSE(b.pressed());
  EXPECT_NEAR(w.corners()[2].x - w.corners()[1].x, width, 1e-3f);
  EXPECT_EQ(b.object().getComponent<cb::Image>()->drawColor(), b.normalColor);
}

// A click needs both the press and the release on the button; where the finger goes in between
// does not matter.
TEST_F(Routing, ReleaseOffTheButtonDoesNotClick) {
  button("Go");  // 540..740 across
  struct Case {
    const char* what;
    std::vector<Vec2> path;  // down, moves..., up
    bool clicks;
  };
  const Case cases[] = {
      {"moved off, released off", {centre, {700, 360}, {900, 360}}, false},
      {"moved off and back", {centre, {900, 360}, {650, 370}}, true},
      {"pressed off, released on", {{900, 360}, centre}, false},
      {"released on the edge it was pressed near", {{735, 360}, {738, 360}}, true},
  };
  for (const Case& c : cases) {
    recorder.calls.clear();
    finger(3, PointerPhase::Down, c.path.front());
    // Sends only the points between the first and the last as moves, so a path of two points has
    // none.
    for (std::size_t i = 1; i + 1 < c.path.size(); ++i) finger(3, PointerPhase::Move, c.path[i]);
    finger(3, PointerPhase::Up, c.path.back());
    EXPECT_EQ(recorder.calls.size(), c.clicks ? 1u : 0u) << c.what;
  }
}

// The value follows the finger's x along the bar: {590, 360} is 50 of 200 pixels in, so 0.25 of
// the range 0 to 10 gives 2.5. The press itself sets a value, and the drag goes on while the
// finger is above or past the bar.
TEST_F(Routing, DraggingASliderSetsItsValueAndItsFill) {
  cb::Object& o = centred("Volume", {200, 20});  // 540..740 across
  cb::Object& fill = world.scene().createObject("Fill", &o);
  auto& fillWidget = fill.addComponent<cb::Widget>();
  auto& s = o.addComponent<cb::Slider>();
  s.minValue = 0;
  s.maxValue = 10;
  s.fillRect = &fillWidget;
  std::vector<float> seen;
  s.valueListeners.add([&](float v) { seen.push_back(v); });

  finger(1, PointerPhase::Down, {590, 360});   // a quarter along
  finger(1, PointerPhase::Move, {640, 300});   // half, above the bar: still held
  finger(1, PointerPhase::Move, {1000, 360});  // past the end: clamped
  finger(1, PointerPhase::Up, {1000, 360});
  finger(1, PointerPhase::Move, {540, 360});  // after release: no effect
  // The release at the spot of the last move reports nothing further, which leaves one value for
  // the press and one for each of the two held moves.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FLOAT_EQ(seen[0], 2.5f);
  EXPECT_FLOAT_EQ(seen[1], 5);
  EXPECT_FLOAT_EQ(seen[2], 10);
  EXPECT_FLOAT_EQ(s.value(), 10);
  EXPECT_FLOAT_EQ(fillWidget.anchorMax.x, 1);

  s.wholeNumbers = true;
  // 66 of 200 pixels gives 3.3, which becomes 3. The fill follows the rounded value, 3 / 10 = 0.3,
  // and not the finger's 0.33.
  finger(1, PointerPhase::Down, {540 + 200 * 0.33f, 360});
  finger(1, PointerPhase::Up, {540 + 200 * 0.33f, 360});
  EXPECT_FLOAT_EQ(s.value(), 3);
  EXPECT_FLOAT_EQ(fillWidget.anchorMax.x, 0.3f);
}

// The delta is measured from the finger's previous position, not from the press: {1100, 50} minus
// {700, 300} is {400, -250}. The press point stays the same for the whole drag.
TEST_F(Routing, DragEventsCarryPositionDeltaAndPressPoint) {
  cb::Object& wheel = centred("Wheel", {200, 200});
  auto& events = wheel.addComponent<cb::PointerEvents>();
  std::vector<cb::PointerData> drags;
  Vec2 released;
  events.dragListeners.add([&](const cb::PointerData& d) { drags.push_back(d); });
  events.upListeners.add([&](const cb::PointerData& d) { released = d.position; });
  finger(2, PointerPhase::Down, {700, 360});
  finger(2, PointerPhase::Move, {700, 300});
  finger(2, PointerPhase::Move, {1100, 50});  // far off the wheel: still its drag
  // The release is 10 pixels from the last move, yet it arrives only through upListeners and adds
  // no third drag.
  finger(2, PointerPhase::Up, {1100, 60});
  ASSERT_EQ(drags.size(), 2u);
  cbtest::expectNear(drags[0].delta, {0, -60});
  cbtest::expectNear(drags[1].position, {1100, 50});
  cbtest::expectNear(drags[1].delta, {400, -250});
  cbtest::expectNear(drags[1].pressPosition, {700, 360});
  cbtest::expectNear(released, {1100, 60});
}

TEST_F(Routing, OneFingerHoldsAPedalWhileAnotherClicksAButton) {
  // Anchored at the bottom right and moved 100 left and 100 up, the pedal has its centre at {1180,
  // 620} on screen, where the fingers press it.
  cb::Object& pedal = box("Forward", nullptr, {1, 0}, {-100, 100}, {120, 120});
  auto& events = pedal.addComponent<cb::PointerEvents>();
  events.onPointerDown.push_back(race(1));
  events.onPointerUp.push_back(race(0));
  button("Horn", {100, 100});

  finger(1, PointerPhase::Down, {1180, 620});
  EXPECT_EQ(recorder.race, 1);
  // Two fingers report in the same frame, so the pedal's move and the button's press have to be
  // kept apart by pointer id.
  world.input().pointer(2, PointerPhase::Down, centre);
  world.input().pointer(1, PointerPhase::Move, {1185, 615});  // the thumb wobbles
  world.frame(1.0f / 60);
  finger(2, PointerPhase::Up, centre);
  EXPECT_EQ(recorder.calls, Calls{"Horn"});
  EXPECT_EQ(recorder.race, 1);
  EXPECT_EQ(events.heldCount(), 1);
  finger(1, PointerPhase::Up, {1185, 615});
  EXPECT_EQ(recorder.race, 0);
  EXPECT_EQ(events.heldCount(), 0);
}

// A finger that never comes up still lets go: the window lost the focus, or the pedal was
// hidden under it.
TEST_F(Routing, AHeldPedalLetsGoWhenTheFocusIsLostOrItIsHidden) {
  cb::Object& pedal = box("Forward", nullptr, {1, 0}, {-100, 100}, {120, 120});
  auto& events = pedal.addComponent<cb::PointerEvents>();
  events.onPointerDown.push_back(race(1));
  events.onPointerUp.push_back(race(0));
  finger(1, PointerPhase::Down, {1180, 620});
  world.input().setKey(cb::Key::Up, true);
  ASSERT_EQ(recorder.race, 1);
  // The key is let go at once, before any frame; the pedal's release is checked after the next
  // frame.
  world.input().loseFocus();
  EXPECT_FALSE(world.input().key(cb::Key::Up));
  world.frame(1.0f / 60);
  EXPECT_EQ(recorder.race, 0);
  EXPECT_EQ(events.heldCount(), 0);
  EXPECT_EQ(world.input().findPointer(1), nullptr);
  world.frame(1.0f / 60);
  EXPECT_FALSE(world.input().focusLost()) << "for one frame";
  finger(2, PointerPhase::Down, {1180, 620});
  ASSERT_EQ(recorder.race, 1);
  // Hiding the pedal runs its release calls immediately: race is read with no frame in between.
  pedal.setActive(false);
  EXPECT_EQ(recorder.race, 0);
}

// The button counts as pressed until the last finger leaves it, but each finger's release over it
// is a click of its own.
TEST_F(Routing, TwoFingersOnOneButtonClickOnceEachAndKeepItPressed) {
  cb::Button& b = button("Go");
  finger(1, PointerPhase::Down, centre);
  finger(2, PointerPhase::Down, {600, 360});
  finger(1, PointerPhase::Up, centre);
  EXPECT_TRUE(b.pressed());
  finger(2, PointerPhase::Up, {600, 360});
  EXPECT_FALSE(b.pressed());
  EXPECT_EQ(recorder.calls, (Calls{"Go", "Go"}));
}

TEST_F(Routing, HigherSortOrderCanvasTakesThePointerFirst) {
  cb::Object& overlay = world.scene().createObject("Overlay");
  // The fixture's canvas keeps its default sort order, so this one is asked first and its
  // full-screen backdrop takes the tap.
  overlay.addComponent<cb::Canvas>().sortOrder = 1;
  cb::Object& backdrop = world.scene().createObject("Backdrop", &overlay);
  backdrop.addComponent<cb::Widget>().stretch({0, 0}, {1, 1});
  backdrop.addComponent<cb::Graphic>();  // an invisible touch area blocks what is under it
  button("Under");
  tap(centre);
  EXPECT_TRUE(recorder.calls.empty());
  overlay.setActive(false);
  tap(centre);
  EXPECT_EQ(recorder.calls, Calls{"Under"});
}

TEST_F(Routing, ToggleFlipsOnClickAndPassesItsState) {
  cb::Object& o = centred("Sound", {64, 64});
  cb::Object& tick = centred("Tick", {32, 32}, &o);
  tick.getComponent<cb::Image>()->raycastTarget = false;
  auto& t = o.addComponent<cb::Toggle>();
  t.graphic = tick.getComponent<cb::Graphic>();
  // The argument is left empty, yet recorder.on follows the toggle both ways: the toggle hands its
  // new state to the call.
  t.onValueChanged.push_back({&recorder, "SetOn", {}});
  tap(centre);
  EXPECT_TRUE(t.isOn());
  EXPECT_TRUE(recorder.on);
  EXPECT_TRUE(tick.getComponent<cb::Image>()->enabled());
  tap(centre);
  EXPECT_FALSE(recorder.on);
  EXPECT_FALSE(tick.getComponent<cb::Image>()->enabled());
}

// Destroys the pedal between press and release. The later move and release of the same finger must
// not reach it, and events must not be used after the destroy because it refers to a component of
// that object.
TEST_F(Routing, ReceiverDestroyedWhileHeldGetsNothingMore) {
  cb::Object& pedal = centred("Pedal", {100, 100});
  auto& events = pedal.addComponent<cb::PointerEvents>();
  int ups = 0;
  events.upListeners.add([&](const cb::PointerData&) { ++ups; });
  finger(4, PointerPhase::Down, centre);
  world.destroy(pedal);
  world.frame(1.0f / 60);
  finger(4, PointerPhase::Move, {650, 360});
  finger(4, PointerPhase::Up, centre);
  EXPECT_EQ(ups, 0);
  finger(4, PointerPhase::Down, centre);  // the pointer slot was freed
  EXPECT_EQ(ui().widgetUnder(centre), nullptr);
}

}  // namespace
