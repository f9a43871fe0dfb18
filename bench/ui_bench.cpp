// The widgets' share of a frame on a driving screen: routing two fingers (one dragging the
// wheel, one holding a pedal) and laying out the draw list, and the heap use of both.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"
#include "heap_counter.hpp"

namespace {

// Hands back the new object so that the caller can add the component that reacts to fingers.
cb::Object& widget(cb::World& w, cb::Object& parent, cb::Vec2 anchor, cb::Vec2 pos, cb::Vec2 size) {
  cb::Object& o = w.scene().createObject("W", &parent);
  o.addComponent<cb::Widget>().place(anchor, pos, size);
  o.addComponent<cb::Image>();
  return o;
}

// Wheel, pedals, and a grid of labelled buttons standing in for the rest of the screen.
struct DrivingScreen {
  explicit DrivingScreen(cb::World& w) {
    cb::Object& canvas = w.scene().createObject("Canvas");
    canvas.addComponent<cb::Canvas>();
    for (int i = 0; i < 40; ++i) {
      // The offsets run from -500 to 475 in steps of 25 while each button is 80 wide, so
      // neighbours overlap.
      cb::Object& b = widget(w, canvas, {0.5f, 0.5f}, {-500.f + 25 * i, 300}, {80, 64});
      b.addComponent<cb::Button>();
      cb::Object& label = w.scene().createObject("Label", &b);
      label.addComponent<cb::Widget>().stretch({0, 0}, {1, 1});
      label.addComponent<cb::Text>().text = "Button";
    }
    // These two places go with the fingers in twoFingerFrame. On a 1280 by 720 screen with y
    // counted downwards, {160, 160} in from the lower left corner is {160, 560}, and {-100, 100}
    // from the lower right one is {1180, 620}. Move a widget and its finger has to follow.
    widget(w, canvas, {0, 0}, {160, 160}, {260, 260}).addComponent<cb::PointerEvents>();
    widget(w, canvas, {1, 0}, {-100, 100}, {120, 120}).addComponent<cb::PointerEvents>();
    // Run here so that the first frame of the new objects is not part of a timed loop.
    w.frame(1.0f / 60);
  }
};

void twoFingerFrame(cb::World& w, int i) {
  // Runs from 0 to 99 and starts over, so the wheel finger's x goes from 160 to 259 and jumps
  // back.
  const float t = static_cast<float>(i % 100);
  // Down is sent for i == 0 alone, and no finger is ever lifted: the caller has to start at 0 and
  // count up to keep both held.
  w.input().pointer(1, i == 0 ? cb::PointerPhase::Down : cb::PointerPhase::Move, {160 + t, 560});
  w.input().pointer(2, i == 0 ? cb::PointerPhase::Down : cb::PointerPhase::Move, {1180, 620});
  w.frame(1.0f / 60);
}

void BM_RouteTwoFingers(benchmark::State& state) {
  cb::World world;
  DrivingScreen screen(world);
  int i = 0;
  long perFrame = 0;
  for (auto _ : state) {
    const long before = bench::heapAllocations();
    twoFingerFrame(world, i++);
    // Overwritten on each pass, so the counter shows the last frame and not what earlier ones
    // allocated once.
    perFrame = bench::heapAllocations() - before;
  }
  state.counters["allocations_per_frame"] = static_cast<double>(perFrame);
}
BENCHMARK(BM_RouteTwoFingers);

void BM_CollectDrawables(benchmark::State& state) {
  cb::World world;
  DrivingScreen screen(world);
  std::vector<cb::UiDrawItem> items;
  auto& ui = world.service<cb::UiSystem>();
  // An untimed call first, so that growing the vector from empty is not charged to the loop.
  ui.collectDrawables(items);
  long perCall = 0;
  for (auto _ : state) {
    const long before = bench::heapAllocations();
    ui.collectDrawables(items);
    perCall = bench::heapAllocations() - before;
    benchmark::DoNotOptimize(items.data());
  }
  state.counters["items"] = static_cast<double>(items.size());
  state.counters["allocations_per_call"] = static_cast<double>(perCall);
}
BENCHMARK(BM_CollectDrawables);

}  // namespace
