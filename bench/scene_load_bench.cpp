// Loading a scene file: a generated 5,000-object scene with components, children and paths,
// parsed and built into a scene that is not live, as the scene manager does it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/register.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/io/json_doc.hpp"
#include "engine/io/scene_file.hpp"

namespace {

class Spin : public cb::Behaviour {
 public:
  float speed = 0;
  cb::Vec3 axis;
  bool local = false;
};

class Label : public cb::Behaviour {
 public:
  std::string text;
  cb::Color colour;
  int size = 0;
};

// Holds what a scene file can only give by name (an object, a component on an object and a list of
// calls), so loading has references to deal with besides plain values.
class Link : public cb::Behaviour {
 public:
  cb::Ref<cb::Object> target;
  cb::Ref<Spin> spin;
  std::vector<cb::Call> onClick;
  // Does nothing; it is here so that the "op" written in each onClick entry names a registered
  // operation.
  void Poke(int) {}
};

}  // namespace

// object() writes these type and field names as text in its JSON, so a rename here or in the two
// registrations below has to be made there too.
CB_REGISTER(Spin) {
  CB_FIELD(c, speed);
  CB_FIELD(c, axis);
  CB_FIELD(c, local);
}
CB_REGISTER(Label) {
  CB_FIELD(c, text);
  CB_FIELD(c, colour);
  CB_FIELD(c, size);
}
CB_REGISTER(Link) {
  CB_FIELD(c, target);
  CB_FIELD(c, spin);
  CB_FIELD(c, onClick);
  CB_OP(c, Poke);
}

namespace {

constexpr int kBlocks = 500;  // each a root with 3 children of 2 children: 10 objects

// Writes one object as JSON, with `children` as already joined text or empty for a leaf. The
// number `i` sets its place and turn: object 372 stands at (372, 0.5, -372), turned by 372 % 360 =
// 12.
std::string object(const std::string& name, int i, const std::string& children) {
  const std::string n = std::to_string(i);
  // Each block's link names the next block, written later in the file.
  const std::string next = "Block" + std::to_string((i / 10 + 1) % kBlocks);
  std::string o = "{\"name\": \"" + name + "\", \"position\": [" + n + ", 0.5, -" + n +
                  "], \"rotation\": [0, " + std::to_string(i % 360) +
                  ", 0], \"scale\": [1, 1, 1],\n \"components\": [\n"
                  "  {\"type\": \"Spin\", \"speed\": 1.5, \"axis\": [0, 1, 0], \"local\": true},\n"
                  "  {\"type\": \"Label\", \"text\": \"item " +
                  n + "\", \"colour\": \"#ffcc00\", \"size\": 12}";
  // Only block roots have numbers divisible by ten, so each block gets one Link. The last root,
  // 4990, gives (499 + 1) % 500 = 0 and points back to Block0, so no link names a block that was
  // not written.
  if (i % 10 == 0)
    o += ",\n  {\"type\": \"Link\", \"target\": \"" + next + "/Part0\", \"spin\": \"" + next +
         "\", \"onClick\": [{\"target\": \"" + next +
         "\", \"component\": \"Link\", \"op\": \"Poke\", \"arg\": 1}]}";
  o += "]";
  if (!children.empty()) o += ",\n \"children\": [" + children + "]";
  return o + "}";
}

// Numbers objects parent first: Block0 is 0, its Part0 is 1 with leaves 2 and 3, Part1 is 4, Part2
// is 7, and Block1 starts at 10. object() relies on this count of ten per block.
std::string generateScene() {
  std::string text = "{\"objects\": [\n";
  int i = 0;
  for (int b = 0; b < kBlocks; ++b) {
    const int root = i++;
    std::string parts;
    for (int p = 0; p < 3; ++p) {
      const int part = i++;
      const std::string leaves = object("Leaf0", i, "") + ",\n" + object("Leaf1", i + 1, "");
      i += 2;
      parts += (p ? ",\n" : "") + object("Part" + std::to_string(p), part, leaves);
    }
    text += (b ? ",\n" : "") + object("Block" + std::to_string(b), root, parts);
  }
  return text + "\n]}\n";
}

// Built on the first call and kept; both benchmarks fetch it before their loops, so generating the
// text is not timed.
const std::string& sceneText() {
  static const std::string text = generateScene();
  return text;
}

void BM_ParseSceneText(benchmark::State& state) {
  const std::string& text = sceneText();
  for (auto _ : state) {
    cb::JsonDoc doc;
    benchmark::DoNotOptimize(doc.parse(text));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}
BENCHMARK(BM_ParseSceneText)->Unit(benchmark::kMillisecond);

void BM_LoadScene5000(benchmark::State& state) {
  const std::string& text = sceneText();
  cb::World world;
  std::size_t objects = 0;
  for (auto _ : state) {
    auto scene = std::make_unique<cb::Scene>(world, "Bench", 0);
    if (!cb::loadSceneText(text, "bench.json", *scene, {})) state.SkipWithError("refused");
    // Read while the scene still exists, since it is destroyed below with the clock paused to time
    // loading alone.
    objects = scene->objectCount();
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_LoadScene5000)->Unit(benchmark::kMillisecond);

}  // namespace
