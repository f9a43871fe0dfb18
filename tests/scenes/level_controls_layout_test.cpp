#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"
#include "scene_test.hpp"

namespace {

struct Box {
  float left, top, right, bottom;  // screen pixels, y down
  bool overlaps(const Box& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

// What a control covers: its own rectangle and those of its parts (a bar's caption above it).
Box bounds(const cb::Object& o) {
  Box box{1e9f, 1e9f, -1e9f, -1e9f};
  auto grow = [&box](const cb::Object& part, auto&& self) -> void {
    if (part.getComponent<cb::Widget>())
      for (const cb::Vec2 c : cb::layout::of(part).corners())
        box = {std::min(box.left, c.x), std::min(box.top, c.y), std::max(box.right, c.x),
               std::max(box.bottom, c.y)};
    for (const cb::Object* child : part.children())
      if (child->activeSelf()) self(*child, self);
  };
  grow(o, grow);
  return box;
}

// A dialog or an overlay covers the whole screen on purpose while it is open.
bool coversTheScreen(const cb::Object& o, cb::Vec2 screen) {
  const Box b = bounds(o);
  return b.left <= 0.5f && b.top <= 0.5f && b.right >= screen.x - 0.5f &&
         b.bottom >= screen.y - 0.5f;
}

// The controls under `parent`; the driving controls, shown while the bus is driven, are
// placed by a group that spans the screen, and count one by one.
void controlsUnder(const cb::Object& parent, cb::Vec2 screen,
                   std::vector<const cb::Object*>& out) {
  for (const cb::Object* child : parent.children()) {
    if (!child->getComponent<cb::Widget>()) continue;
    if (child->name() == "Driving")
      controlsUnder(*child, screen, out);
    else if (!coversTheScreen(*child, screen))
      out.push_back(child);
  }
}

void canvases(cb::Object& o, std::vector<cb::Object*>& out) {
  if (o.getComponent<cb::Canvas>()) out.push_back(&o);
  for (cb::Object* child : o.children()) canvases(*child, out);
}

// Controls that take turns in one place and never show together: getting in and out, the
// wheel or the buttons, walking or driving, nitro only in free driving where no one walks and
// no bay fills, and the hotel's final bar drawn in its drop-off bar's track.
const std::set<std::pair<std::string, std::string>> kTakeTurns = {
    {"EnterBus", "LeaveBus"},    {"EnterBus", "EnterBusValet"}, {"EnterBusValet", "LeaveBus"},
    {"EnterBus", "Nitro"},       {"LeaveBus", "Nitro"},         {"EnterBusValet", "Nitro"},
    {"Left", "Steering"},        {"Right", "Steering"},         {"Joystick", "Steering"},
    {"AdCountdown", "Meter"},    {"AdCountdown", "ParkingBar"}, {"AdCountdown", "HotelBar"},
    {"AdCountdown", "FinalBar"}, {"ParkingBar", "HotelBar"},    {"ParkingBar", "FinalBar"},
    {"HotelBar", "FinalBar"},
};

bool takeTurns(const cb::Object& a, const cb::Object& b) {
  return kTakeTurns.count({a.name(), b.name()}) || kTakeTurns.count({b.name(), a.name()});
}

class LevelControls : public cbtest::SceneTest,
                      public ::testing::WithParamInterface<const char*> {};

// Every control and gauge drawn over the road, from the driving screen, the mission screen and
// the missions' own screens, keeps clear of every other that can show with it, on screens from
// 4:3 to 21:9.
TEST_P(LevelControls, NoTwoControlsThatShowTogetherOverlap) {
  world.store().setInt("SelectedMode", 2);
  ASSERT_TRUE(load(GetParam()));
  std::vector<cb::Object*> roots;
  for (cb::Object* root : world.scene().roots()) canvases(*root, roots);
  for (const cb::Vec2 screen : {cb::Vec2{1280, 720}, cb::Vec2{1680, 720}, cb::Vec2{960, 720}}) {
    SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    world.service<cb::UiSystem>().setScreenSize(screen);
    driver.advanceFrames(1);
    std::vector<const cb::Object*> controls;
    for (const cb::Object* canvas : roots) controlsUnder(*canvas, screen, controls);
    ASSERT_GT(controls.size(), 10u);
    for (std::size_t i = 0; i < controls.size(); ++i)
      for (std::size_t j = i + 1; j < controls.size(); ++j)
        if (!takeTurns(*controls[i], *controls[j])) {
          EXPECT_FALSE(bounds(*controls[i]).overlaps(bounds(*controls[j])))
              << controls[i]->path() << " overlaps " << controls[j]->path();
        }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelControls,
                         ::testing::Values("Level1", "Level6", "Level9", "CityStuntMode"));

}  // namespace
