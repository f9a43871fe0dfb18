// The cost of the frame loop itself: behaviours called every frame, and the heap use of a
// frame that only runs callbacks.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace {
std::atomic<long> allocations{0};
}

// Counting replacement of the global allocator; the matching deletes are the library's own
// free-based ones, replaced below so that both sides agree.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

class Spinner : public cb::Behaviour {
 public:
  float angle = 0;
  void update() override { angle += world().time().deltaTime(); }
};

class Stepper : public cb::Behaviour {
 public:
  int steps = 0;
  void fixedUpdate() override { ++steps; }
  void lateUpdate() override { --steps; }
};

void buildScene(cb::World& world, int behaviours) {
  for (int i = 0; i < behaviours; ++i) {
    cb::Object& o = world.scene().createObject("Spinner");
    o.addComponent<Spinner>();
    if (i % 10 == 0) o.addComponent<Stepper>();
  }
  world.frame(1.0f / 60);  // starts everything
}

void BM_EveryFrameCallbacks(benchmark::State& state) {
  cb::World world;
  const int count = static_cast<int>(state.range(0));
  buildScene(world, count);
  for (auto _ : state) world.frame(1.0f / 60);
  // Behaviours per second; its inverse is the cost of one behaviour in one frame.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EveryFrameCallbacks)->Arg(10000);

void BM_AllocationsPerFrame(benchmark::State& state) {
  cb::World world;
  buildScene(world, 10000);
  for (int i = 0; i < 10; ++i) world.frame(1.0f / 60);  // let every vector reach its size
  long perFrame = 0;
  for (auto _ : state) {
    const long before = allocations.load();
    world.frame(1.0f / 60);
    perFrame = allocations.load() - before;
  }
  state.counters["allocations_per_frame"] = static_cast<double>(perFrame);
}
BENCHMARK(BM_AllocationsPerFrame);

}  // namespace
