/*
 * Feeds bad scene texts to the loader and checks that each is refused whole: the load returns
 * false, one error line is logged and the scene keeps just the objects it had. The fixture writes
 * the prefab files that the table refers to, and expected() puts their temporary folder into the
 * expected lines. Other tests generate long prefab chains, deep object towers, cut texts and
 * scrambled ones. Each text gets a new Scene, while world, content folder, log and the static
 * awake counters are shared within a test, so loops clear the log on each round.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <random>
#include <string>
#include <string_view>

#include "engine/core/register.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/io/scene_file.hpp"
#include "io_fixture.hpp"

// Two classes of one name in two namespaces.
namespace north {
class Twin : public cb::Behaviour {};
// Both classes answer to the short name Twin, so a scene has to write north::Twin or south::Twin;
// the table has a case that leaves the namespace out.
CB_REGISTER(Twin) {}
}  // namespace north
namespace south {
class Twin : public cb::Behaviour {};
CB_REGISTER(Twin) {}
}  // namespace south

namespace {

// Stands for the file in messages. The scene text is passed in beside it, so no such file has to
// exist.
constexpr const char* kFile = "content/scenes/Level1.json";

struct Refused {
  const char* what;
  const char* text;
  const char* line;  // "{prefabs}" stands for the prefab folder
};

const Refused kRefused[] = {
    {"unknown class", R"({"objects": [
  {"name": "A",
   "components": [{"type": "Nope"}]}
]})",
     "content/scenes/Level1.json:3: A: unknown class 'Nope'"},
    {"unknown field", R"({"objects": [
  {"name": "A", "components": [
    {"type": "Gauge",
     "speeed": 2}]}
]})",
     "content/scenes/Level1.json:4: A: Gauge.speeed: unknown field"},
    {"wrong type", R"({"objects": [
  {"name": "A", "children": [
    {"name": "B", "components": [{"type": "Gauge", "count": "three"}]}]}
]})",
     "content/scenes/Level1.json:3: A/B: Gauge.count: expected an int, got a string"},
    {"dangling path", R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "Pause", "children": [
      {"name": "Resume", "components": [{"type": "Gauge",
        "onClick": [{"target": "Canvas/Gone", "component": "Counter", "op": "Add", "arg": 1}]}]}]}]}
]})",
     "content/scenes/Level1.json:5: Canvas/Pause/Resume: Gauge.onClick: no object at path "
     "'Canvas/Gone'"},
    {"unknown choice", R"({"objects": [
  {"name": "A", "components": [{"type": "Gauge",
    "gear": "Neutral"}]}]})",
     "content/scenes/Level1.json:3: A: Gauge.gear: 'Neutral' is not one of Park, Drive, Reverse"},
    {"unknown choice of a string", R"({"objects": [
  {"name": "A", "components": [{"type": "Gauge", "weather": "sun"}]}]})",
     "content/scenes/Level1.json:2: A: Gauge.weather: 'sun' is not one of Sun, Rain"},
    {"choice given by number", R"({"objects": [
  {"name": "A", "components": [{"type": "Gauge", "gear": 1}]}]})",
     "content/scenes/Level1.json:2: A: Gauge.gear: expected one of Park, Drive, Reverse, got an "
     "int"},
    {"class name two namespaces share", R"({"objects": [
  {"name": "A", "components": [{"type": "north::Twin"},
    {"type": "Twin"}]}]})",
     "content/scenes/Level1.json:3: A: class 'Twin' is in more than one namespace: name "
     "north::Twin or south::Twin"},
    {"a name two objects share", R"({"objects": [
  {"name": "A", "children": [{"name": "X"}]},
  {"name": "B", "children": [{"name": "X"}], "components": [{"type": "Gauge",
    "target": "%X"}]}]})",
     "content/scenes/Level1.json:4: B: Gauge.target: '%X' is not unique: both 'A/X' and 'B/X' "
     "are named so"},
    {"a name no object has", R"({"objects": [
  {"name": "A", "components": [{"type": "Gauge", "stops": ["%A", "%Nope"]}]}]})",
     "content/scenes/Level1.json:2: A: Gauge.stops: no object is named 'Nope' in the scene"},
    {"a name outside the prefab instance", R"({"objects": [
  {"name": "Hub"}, {"prefab": "lost"}]})",
     "{prefabs}/lost.json:2: Lost: Gauge.target: no object is named 'Hub' in prefab instance "
     "'Lost'"},
    {"a climb above the root", R"({"objects": [
  {"name": "A", "children": [{"name": "B", "components": [{"type": "Gauge",
    "target": "../../C"}]}]}]})",
     "content/scenes/Level1.json:3: A/B: Gauge.target: '../../C' goes above the scene root from "
     "'A/B'"},
    {"a value its check refuses", R"({"objects": [
  {"name": "A", "components": [{"type": "Gauge", "laps": []}]}]})",
     "content/scenes/Level1.json:2: A: Gauge.laps: a race needs at least one lap"},
    {"bad JSON", R"({"objects": [
  {"name": "A"}
  {"name": "B"}
]})",
     "content/scenes/Level1.json:3: syntax error while parsing array - unexpected '{'; expected "
     "']'"},
    {"prefab cycle", R"({"objects": [
  {"prefab": "a"}]})",
     "{prefabs}/b.json:2: A/B/a: prefab cycle: a -> b -> a"},
    {"missing prefab", R"({"objects": [
  {"prefab": "ghost", "name": "G"}]})",
     "content/scenes/Level1.json:2: G: no prefab 'ghost' (no file {prefabs}/ghost.json)"},
    {"malformed prefab", R"({"objects": [{"prefab": "broken"}]})",
     "{prefabs}/broken.json:2: syntax error while parsing value - unexpected '}'; expected '[', "
     "'{', or a literal"},
    {"unknown key", R"({"objects": [
  {"name": "A",
   "colour": "red"}]})",
     "content/scenes/Level1.json:3: A: unknown key 'colour'"},
    {"unknown key on an instance", R"({"objects": [
  {"prefab": "wheel", "spin": 1}]})",
     "content/scenes/Level1.json:2: Wheel: unknown key 'spin'"},
    {"layer out of range", R"({"objects": [
  {"name": "A", "layer": 40}]})",
     "content/scenes/Level1.json:2: A: layer: a layer is 0..31, got 40"},
    {"short position", R"({"objects": [
  {"name": "A", "position": [1, 2]}]})",
     "content/scenes/Level1.json:2: A: position: expected [x, y, z], got a list"},
    {"component without a class", R"({"objects": [
  {"name": "A", "components": [
    {"count": 1}]}]})",
     "content/scenes/Level1.json:3: A: components: each entry is {\"type\": \"ClassName\", ...}"},
    {"enabled is not a bool", R"({"objects": [
  {"name": "A", "components": [{"type": "Gauge", "enabled": 1}]}]})",
     "content/scenes/Level1.json:2: A: Gauge.enabled: expected a bool, got an int"},
    {"component path without the component", R"({"objects": [
  {"name": "A", "components": [{"type": "Gauge", "counter": "A"}]}]})",
     "content/scenes/Level1.json:2: A: Gauge.counter: object 'A' has no component of the "
     "field's class"},
    {"unknown operation", R"({"objects": [
  {"name": "A", "components": [{"type": "Counter"}, {"type": "Gauge",
    "onClick": [{"target": "A", "component": "Counter", "op": "Jump"}]}]}]})",
     "content/scenes/Level1.json:3: A: Gauge.onClick: Counter has no operation 'Jump'"},
    {"operation of two components", R"({"objects": [
  {"name": "A", "components": [{"type": "Counter"}, {"type": "BigCounter"}, {"type": "Gauge",
    "onClick": [{"target": "A", "op": "Add", "arg": 1}]}]}]})",
     "content/scenes/Level1.json:3: A: Gauge.onClick: 'Add' is an operation of both Counter and "
     "BigCounter on 'A': name the component"},
    {"operation of no component", R"({"objects": [
  {"name": "A", "components": [{"type": "Counter"}, {"type": "Gauge",
    "onClick": [{"target": "A", "op": "Double"}]}]}]})",
     "content/scenes/Level1.json:3: A: Gauge.onClick: no component of 'A' has an operation "
     "'Double'"},
    {"a base class under its subclass's name", R"({"objects": [
  {"name": "A", "components": [{"type": "Counter"}, {"type": "Gauge",
    "onClick": [{"target": "A", "component": "BigCounter", "op": "Add"}]}]}]})",
     "content/scenes/Level1.json:3: A: Gauge.onClick: object 'A' has no component BigCounter"},
    {"argument of the wrong kind", R"({"objects": [
  {"name": "A", "components": [{"type": "Counter"}, {"type": "Gauge",
    "onClick": [{"target": "A", "component": "Counter", "op": "Add", "arg": "x"}]}]}]})",
     "content/scenes/Level1.json:3: A: Gauge.onClick: Counter.Add takes an int"},
    {"instance path outside an instance", R"({"objects": [
  {"name": "A", "components": [{"type": "Gauge", "target": "./B"}]}]})",
     "content/scenes/Level1.json:2: A: Gauge.target: no object at path './B'"},
    {"override of a missing object", R"({"objects": [
  {"prefab": "wheel",
   "overrides": {"Rim": {"active": false}}}]})",
     "content/scenes/Level1.json:3: Wheel: overrides: no object at path 'Rim' in the instance"},
    {"override of a missing component", R"({"objects": [
  {"prefab": "wheel", "overrides": {
    "Hub": {"components": {"Gauge": {"count": 1}}}}}]})",
     "content/scenes/Level1.json:3: Wheel/Hub: no component Gauge here"},
    {"override field of the wrong type", R"({"objects": [
  {"prefab": "wheel", "overrides": {"": {"components": {"Gauge": {
    "label": 3}}}}}]})",
     "content/scenes/Level1.json:3: Wheel: Gauge.label: expected a string, got an int"},
    {"key given twice", R"({"objects": [
  {"name": "A",
   "name": "B"}]})",
     "content/scenes/Level1.json:3: key 'name' is given twice"},
    {"not a scene", "[]", "content/scenes/Level1.json:1: a scene file is {\"objects\": [...]}"},
    {"extra top-level key", R"({"objects": [],
  "lights": []})",
     "content/scenes/Level1.json:1: a scene file is {\"objects\": [...]}"},
    {"empty file", "",
     "content/scenes/Level1.json:1: syntax error while parsing value - "
     "unexpected end of input; expected '[', '{', or a literal"},
};

struct RefusedFiles : ::testing::Test {
  TempContent content;
  cb::World world;
  void SetUp() override {
    // The counters are static and other tests may raise them; from 0, a test can demand that no
    // component woke.
    Gauge::awakes = Counter::awakes = 0;
    // a and b hold each other, which makes the cycle of the "prefab cycle" case.
    content.prefab("a", "{\"object\": {\"name\": \"A\", \"children\": [\n  {\"prefab\": \"b\"}]}}");
    content.prefab("b", "{\"object\": {\"name\": \"B\", \"children\": [\n  {\"prefab\": \"a\"}]}}");
    content.prefab("lost", R"({"object": {"name": "Lost", "components": [{"type": "Gauge",
  "target": "%Hub"}]}})");
    content.prefab("broken", "{\"object\": {\n  \"name\": }}");
    // A prefab that loads, used by the override cases. Its root has the Gauge and is reached by
    // the empty path; its child Hub has a Counter, which is why an override of a Gauge on Hub is
    // refused.
    content.prefab("wheel", R"({"object": {"name": "Wheel", "components": [{"type": "Gauge"}],
      "children": [{"name": "Hub", "components": [{"type": "Counter"}]}]}})");
    cb::Log::setQuiet(true);
    cb::Log::clearRecent();
  }
  // Runs after a failed assertion too, so quiet mode does not carry over into other tests.
  void TearDown() override { cb::Log::setQuiet(false); }
  // Fills in the folder, which is known only at run time: "{prefabs}/b.json:2" gets the real path
  // in front of /b.json:2. The first mark alone is replaced, so an expected line may hold one at
  // most; a line without it comes back unchanged.
  std::string expected(std::string line) const {
    const std::string mark = "{prefabs}";
    const std::size_t at = line.find(mark);
    if (at != std::string::npos)
      line.replace(at, mark.size(), (content.dir() / "prefabs").generic_string());
    return line;
  }
};

TEST_F(RefusedFiles, EachIsRefusedWholeWithOneLine) {
  for (const Refused& r : kRefused) {
    cb::Scene scene(world, "Level1", 0);
    // There before the load, so the checks can tell a scene that was left alone from one that was
    // emptied.
    cb::Object& kept = scene.createObject("Existing");
    cb::Log::clearRecent();
    EXPECT_FALSE(cb::loadSceneText(r.text, kFile, scene, content.dir())) << r.what;
    // Comparing the whole list also rules out follow-up errors after the first.
    EXPECT_EQ(errorLines(), std::vector<std::string>{expected(r.line)}) << r.what;
    // Ends the test before roots()[0] could be read from an empty list.
    ASSERT_EQ(scene.roots().size(), 1u) << r.what;
    EXPECT_EQ(scene.roots()[0], &kept) << r.what;
    EXPECT_EQ(scene.objectCount(), 1u) << r.what;
    EXPECT_EQ(kept.childCount(), 0u) << r.what;
  }
  // Many of the texts hold well-formed components beside the fault, so a component may not wake
  // before its whole scene is accepted.
  EXPECT_EQ(Gauge::awakes + Counter::awakes, 0);
}

TEST_F(RefusedFiles, AMissingSceneFileIsOneLine) {
  cb::Scene scene(world, "Level1", 0);
  EXPECT_FALSE(cb::loadSceneFile(content.dir() / "scenes/none.json", scene));
  EXPECT_EQ(errorLines(),
            std::vector<std::string>{(content.dir() / "scenes/none.json").generic_string() +
                                     ": no such file"});
}

TEST_F(RefusedFiles, DeepNestingIsRefusedNotRecursedInto) {
  // The limit has to be met at level 129, long before a reader that calls itself once per level
  // would need 100000 calls on the stack.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  cb::Scene scene(world, "Deep", 0);
  EXPECT_FALSE(cb::loadSceneText(deep, kFile, scene, content.dir()));
  EXPECT_EQ(errorLines(),
            std::vector<std::string>{std::string(kFile) + ":1: nested deeper than 128 levels"});
}

// Chains of prefab files, each shallow and valid, that a loader following every link would
// follow off the end of the stack.
struct Chain {
  const char* what;
  const char* link;  // prefab p<n>; "{next}" stands for p<n+1>
  const char* line;  // "{path}" stands for 64 levels of "L"
};

// The links start at p0, so p0 to p63 are the 64 instances allowed, and p63.json holds the link to
// p64 that is refused. In the first chain each file adds an object L, so 64 of them come before
// p64 in the path. In the second the files add no object of their own, and the path is p64 alone.
const Chain kChains[] = {
    {"each file's object holds the next",
     "{\"object\": {\"name\": \"L\", \"children\": [\n  {\"prefab\": \"{next}\"}]}}",
     "{prefabs}/p63.json:2: {path}/p64: prefab instances nest more than 64 deep"},
    {"each file's object is the next", "{\"object\": {\n  \"prefab\": \"{next}\"}}",
     "{prefabs}/p63.json:2: p64: prefab instances nest more than 64 deep"},
};

// Searches from the start again after each replacement, so `by` must not contain `mark`, or the
// loop would not end.
std::string replaced(std::string text, std::string_view mark, const std::string& by) {
  for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
    text.replace(at, mark.size(), by);
  return text;
}

// Runs `f` on a thread with a stack of `bytes`: a walk that recursed once per link would run
// off it within a chain of a few thousand files, not the tens of thousands a main stack takes.
template <class F>
void onSmallStack(std::size_t bytes, F f) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, bytes);
  pthread_t thread;
  // pthread_create takes a plain function and one pointer, so the lambda captures nothing and
  // receives f by address. f belongs to this call, so the join below must come before the function
  // returns.
  ASSERT_EQ(pthread_create(
                &thread, &attr,
                [](void* call) -> void* {
                  (*static_cast<F*>(call))();
                  return nullptr;
                },
                &f),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

TEST_F(RefusedFiles, PrefabChainsAreBoundedAcrossFiles) {
  // Far more than the 64 allowed, so the limit and not the end of the chain must stop the loader.
  // p2999 points to p3000, which is not written; an error about that file would mean the chain was
  // followed to its end.
  constexpr int kLinks = 3000;
  constexpr std::size_t kStack = 1 << 20;
  std::string path = "L";
  // One L to start with and 63 more make the 64 levels.
  for (int level = 1; level < 64; ++level) path += "/L";
  for (const Chain& c : kChains) {
    // The second chain writes over the files of the first, so the loader must read a prefab again
    // once its file has changed.
    for (int n = 0; n < kLinks; ++n)
      content.prefab("p" + std::to_string(n),
                     replaced(c.link, "{next}", "p" + std::to_string(n + 1)));
    cb::Scene scene(world, "Chain", 0);
    cb::Log::clearRecent();
    // Starts at the unwanted answer. A failed assertion in onSmallStack returns from that function
    // alone, so if the thread never ran, the check on loaded still fails.
    bool loaded = true;
    onSmallStack(kStack, [&] {
      loaded = cb::loadSceneText(R"({"objects": [{"prefab": "p0"}]})", kFile, scene, content.dir());
    });
    EXPECT_FALSE(loaded) << c.what;
    EXPECT_EQ(errorLines(), std::vector<std::string>{expected(replaced(c.line, "{path}", path))})
        << c.what;
    // The 64 instances passed on the way must leave no objects behind.
    EXPECT_EQ(scene.objectCount(), 0u) << c.what;
  }
}

// Nesting `levels` objects deep, one per line, the innermost named `last`.
std::string tower(int levels, const std::string& last) {
  std::string text;
  for (int level = 1; level < levels; ++level) text += "{\"name\": \"T\", \"children\": [\n";
  text += "{\"name\": \"" + last + "\"}";
  for (int level = 1; level < levels; ++level) text += "]}";
  return text;
}

// An outer object takes two JSON levels, itself and its list, so tower.json nests 1 + 39 * 2 + 1 =
// 80 deep, below the 128 a file may have. What can refuse the scene is the limit on objects.
TEST_F(RefusedFiles, ObjectsNestNoDeeperThanTheLimitCountingEveryPrefab) {
  // Each file is well within the nesting a file may have; together they go past the limit.
  content.prefab("tower", "{\"object\": " + tower(40, "Top") + "}");
  // The prefab puts 40 objects under Base: 24 + 40 is exactly 64 and loads, 25 + 40 is one too
  // many.
  const struct {
    int below;  // levels of the scene under the instance
    bool loads;
  } kCases[] = {{24, true}, {25, false}};
  for (const auto& c : kCases) {
    cb::Scene scene(world, "Tower", 0);
    cb::Log::clearRecent();
    const std::string text = "{\"objects\": [" + tower(c.below, "Base") + "]}";
    // The new text goes on with a comma after "Base", so it does not contain the mark again and
    // replaced() comes to an end.
    const std::string withInstance =
        replaced(text, "{\"name\": \"Base\"}",
                 "{\"name\": \"Base\", \"children\": [{\"prefab\": \"tower\"}]}");
    EXPECT_EQ(cb::loadSceneText(withInstance, kFile, scene, content.dir()), c.loads) << c.below;
    if (c.loads) {
      EXPECT_EQ(errorLines(), std::vector<std::string>{});
      EXPECT_EQ(scene.objectCount(), 64u);
    } else {
      // Fatal, because the checks below index the first line.
      ASSERT_EQ(errorLines().size(), 1u);
      EXPECT_TRUE(errorLines()[0].starts_with(expected("{prefabs}/tower.json:40: T/T/")))
          << errorLines()[0];
      EXPECT_TRUE(errorLines()[0].ends_with(
          "/T/Top: objects nest more than 64 deep, counting those of every prefab"))
          << errorLines()[0];
      EXPECT_EQ(scene.objectCount(), 0u);
    }
  }
}

// A file using every feature, for cutting and scrambling.
constexpr const char* kWhole = R"({"objects": [  // the whole file
  {"name": "Canvas", "tag": "UI", "layer": 5, "children": [
    {"name": "Button", "active": false, "components": [{"type": "Gauge", "enabled": false,
      "onClick": [{"target": "Canvas/Score", "component": "Counter", "op": "Add", "arg": 2}],
      "counter": "Canvas/Score", "stops": ["Canvas", "Car/Hub"], "tint": [1, 0, 0]}]},
    {"name": "Score", "components": [{"type": "Counter", "total": 3}]}]},
  {"prefab": "wheel", "name": "Car", "position": [1, 2, 3], "rotation": [0, 45, 0],
   "children": [{"name": "Seat"}], "components": [{"type": "Counter"}],
   "overrides": {"": {"components": {"Gauge": {"target": "./Seat"}}}, "Hub": {"tag": "Hub"}}}
]})";

TEST_F(RefusedFiles, EveryCutOfAGoodFileIsRefusedWithOneLine) {
  {
    cb::Scene whole(world, "Whole", 0);
    ASSERT_TRUE(cb::loadSceneText(kWhole, kFile, whole, content.dir()));
    // Canvas, Button and Score, then Car with the Hub of its prefab and the added Seat. Loading
    // the full text first shows that a refusal below comes from the cut.
    EXPECT_EQ(whole.objectCount(), 6u);
  }
  const std::string text = kWhole;
  // Begins with the empty text. Each cut lacks the brace that closes the whole object, so none is
  // complete JSON, wherever it falls: in a comment, a string or a number.
  for (std::size_t cut = 0; cut + 1 < text.size(); ++cut) {
    cb::Scene scene(world, "Cut", 0);
    cb::Log::clearRecent();
    EXPECT_FALSE(cb::loadSceneText(text.substr(0, cut), kFile, scene, content.dir())) << cut;
    EXPECT_EQ(errorLines().size(), 1u) << cut;
    EXPECT_EQ(scene.objectCount(), 0u) << cut;
  }
}

TEST_F(RefusedFiles, ScrambledFilesNeverCrashAndAreLoadedOrRefusedWhole) {
  const std::string text = kWhole;
  const std::string noise = "{}[]\":,/*0-.eA \n\\";
  // The seed is fixed and the C++ standard fixes the sequence of mt19937, so each run scrambles in
  // the same way and a failure can be repeated.
  std::mt19937 random(20240611);
  int refused = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string scrambled = text;
    // One to three characters are written. One may land in the comment or match what was there, so
    // some texts can still load, and both outcomes are allowed.
    const int changes = 1 + static_cast<int>(random() % 3);
    for (int c = 0; c < changes; ++c)
      scrambled[random() % scrambled.size()] = noise[random() % noise.size()];
    cb::Scene scene(world, "Scrambled", 0);
    cb::Log::clearRecent();
    const bool loaded = cb::loadSceneText(scrambled, kFile, scene, content.dir());
    const std::size_t lines = errorLines().size();
    // Ties the log to the result: an error line from a text that loaded, or a refusal without a
    // line, fails here.
    EXPECT_EQ(lines, loaded ? 0u : 1u) << scrambled;
    if (!loaded) {
      ++refused;
      EXPECT_EQ(scene.objectCount(), 0u) << scrambled;
    }
  }
  // Shows that the loop tested something: if no text were refused, the checks inside the branch
  // would never have run.
  EXPECT_GT(refused, 0);
  // Includes the rounds that loaded: reading a scene in does not by itself wake its components.
  EXPECT_EQ(Gauge::awakes + Counter::awakes, 0);
}

}  // namespace
