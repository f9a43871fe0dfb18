// Our half of the comparison with a peer engine (bench/peer/run.sh runs both): N objects,
// each with a behaviour called every frame and every physics step doing the same few lines as
// bench/peer/worker.gd. Two markers, first and last in the lists, time each pass over the
// workers alone, as bench/peer/pass_start.gd and pass_end.gd do there.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/io/scene_file.hpp"

namespace {

using Clock = std::chrono::steady_clock;

class PeerWorker : public cb::Behaviour {
 public:
  float angle = 0;
  float speed = 0;
  int index = 0;
  void start() override { speed = 30.0f + static_cast<float>(index % 7); }
  void update() override {
    angle += speed * world().time().deltaTime();
    if (angle > 360.0f) angle -= 360.0f;
  }
  void fixedUpdate() override { speed = speed * 0.999f + 0.03f * world().time().deltaTime(); }
};

enum Pass { kFramePass, kPhysicsPass };

class PassStart : public cb::Behaviour {
 public:
  Clock::time_point started;
  void update() override { started = Clock::now(); }
  void fixedUpdate() override { started = Clock::now(); }
};

class PassEnd : public cb::Behaviour {
 public:
  PassStart* start = nullptr;
  bool measuring = false;
  long passes[2] = {0, 0};
  Clock::duration spent[2] = {};
  void update() override { note(kFramePass); }
  void fixedUpdate() override { note(kPhysicsPass); }

 private:
  void note(Pass pass) {
    if (!measuring) return;
    spent[pass] += Clock::now() - start->started;
    ++passes[pass];
  }
};

}  // namespace

CB_REGISTER(PeerWorker) { CB_FIELD(c, index); }
CB_REGISTER(PassStart) {}
CB_REGISTER(PassEnd) {}

namespace {

// The workers as children of one root, between the two markers, as the peer's scene has them.
std::string sceneText(int workers) {
  std::string text = R"({"objects": [{"name": "Workers", "children": [)"
                     R"({"name": "PassStart", "components": [{"type": "PassStart"}]})";
  for (int i = 0; i < workers; ++i)
    text += R"(, {"name": "W)" + std::to_string(i) +
            R"(", "components": [{"type": "PeerWorker", "index": )" + std::to_string(i) + "}]}";
  return text + R"(, {"name": "PassEnd", "components": [{"type": "PassEnd"}]}]}]})";
}

double nanosPerCallback(const PassEnd& end, Pass pass, int workers) {
  const double ns = std::chrono::duration<double, std::nano>(end.spent[pass]).count();
  return end.passes[pass] ? ns / static_cast<double>(end.passes[pass]) / workers : 0;
}

// One frame of one fixed step each iteration, so that both passes run once per frame as they
// do in the peer at its fixed rate.
void BM_PeerCallbacks(benchmark::State& state) {
  const int workers = static_cast<int>(state.range(0));
  const std::string text = sceneText(workers);
  cb::World world;
  world.scenes().setBuildList({{"Workers", ""}});
  world.scenes().setBuilder([&](const cb::SceneEntry&, cb::Scene& scene) {
    return cb::loadSceneText(text, "workers.json", scene, {});
  });
  world.scenes().loadScene("Workers");
  for (int i = 0; i < 10; ++i) world.frame(cb::Time::kFixedStep);
  auto* end = world.scene().findObjectOfType<PassEnd>();
  end->start = world.scene().findObjectOfType<PassStart>();
  if (world.liveBehaviourCount() != static_cast<std::size_t>(workers) + 2) std::abort();
  end->measuring = true;
  for (auto _ : state) world.frame(cb::Time::kFixedStep);
  state.counters["frame_ns"] = nanosPerCallback(*end, kFramePass, workers);
  state.counters["physics_ns"] = nanosPerCallback(*end, kPhysicsPass, workers);
}
BENCHMARK(BM_PeerCallbacks)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
