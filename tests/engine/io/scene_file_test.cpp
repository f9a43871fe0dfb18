/*
 * Checks that JSON scene and prefab text becomes a tree of objects whose components have their
 * fields, references and click lists filled in. Registrations at the top tie the key and operation
 * names used in the JSON to members of the fixture's component types. Three shared documents nest
 * into each other: the level places a bus, and the bus places two wheels. The fixture writes them
 * to a temporary content folder before each test. Some tests build a standalone scene and inspect
 * it, while others go through the world's live scene, where components also wake and count it in
 * static counters.
 */
#include "engine/io/scene_file.hpp"

#include <gtest/gtest.h>

#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/io/build_list.hpp"
#include "io_fixture.hpp"

// The strings in the JSON and in calls made from code are looked up against these names. One test
// depends on "Jump" not being registered here, so adding an operation of that name would break it.
CB_REGISTER(Counter) {
  CB_FIELD(c, total);
  CB_OP(c, Add);
  CB_OP(c, Scale);
  CB_OP(c, Say);
  CB_OP(c, Ping);
}

CB_REGISTER(BigCounter) {
  // Through the base, a BigCounter accepts Counter's field and operations. The level relies on
  // this when it sets "total" on Big and calls "Add" on it with the component given as "Counter".
  c.base<Counter>();
  CB_OP(c, Double);
}

namespace {
// A field check returns null to accept the value, or the text of the complaint. The result is a
// string literal, so the pointer stays valid after the call. The level's laps of [2.5] pass; an
// empty list would give the message.
const char* atLeastOneLap(const std::vector<float>& laps) {
  return laps.empty() ? "a race needs at least one lap" : nullptr;
}
}  // namespace

CB_REGISTER(Gauge) {
  CB_FIELD(c, flag);
  CB_FIELD(c, count);
  CB_FIELD(c, speed);
  CB_FIELD(c, label);
  CB_FIELD(c, size);
  CB_FIELD(c, offset);
  CB_FIELD(c, tint);
  CB_FIELD(c, turn);
  CB_FIELD(c, target);
  CB_FIELD(c, counter);
  CB_FIELD(c, steps);
  CB_FIELD(c, laps, atLeastOneLap);
  CB_FIELD(c, stops);
  CB_FIELD(c, onClick);
  CB_FIELD(c, onDone);
  // Both fields are written by name in the JSON, but gear is held as an enum value and weather as
  // a string, as the comparisons in DecodesEveryFieldKind show.
  CB_FIELD(c, gear, {"Park", "Drive", "Reverse"});
  CB_FIELD(c, weather, {"Sun", "Rain"});
  // The member is pressure_, so the key "pressure" is given by hand, and the JSON stays free of
  // the trailing underscore.
  c.field("pressure", &Gauge::pressure_);
}

namespace {

constexpr float kFrame = 1.0f / 60;

// A wheel with a hub; its gauge names the hub from the wheel's own root.
constexpr const char* kWheel = R"({"object": {
  "name": "Wheel",
  "components": [{"type": "Gauge", "target": "./Hub"}],
  "children": [{"name": "Hub", "components": [{"type": "Counter"}]}]
}})";

// Starts with a line comment, so the loader has to accept comments in its JSON. The bus's own
// target runs through a nested wheel instance down to its hub. Door is not an instance root, so
// its "./" means the bus itself.
constexpr const char* kBus = R"(// a bus: a body, two wheels and a door
{"object": {
  "name": "Bus", "tag": "Player", "layer": 8,
  "components": [{"type": "Gauge", "count": 3, "target": "./Wheels/FL/Hub", "label": "bus"}],
  "children": [
    {"name": "Wheels", "children": [
      {"prefab": "wheel", "name": "FL", "position": [-1, 0, 2]},
      {"prefab": "wheel", "name": "FR", "position": [1, 0, 2]}
    ]},
    {"name": "Door", "components": [{"type": "Gauge", "target": "./"}]}
  ]
}})";

// Covers the ways a scene can alter a prefab instance. Bus1 gains a component and a child beside
// what the prefab has, and "overrides" changes existing parts, keyed by path from the instance
// root, with "" for the root itself. Door's override names "./Roof", a child that exists in this
// scene's entry but not in the prefab, so it resolves only once the added children are there.
// Several tests depend on exact numbers and object counts from this text.
constexpr const char* kLevel = R"({
  /* Resume names Score, which comes later in the file. */
  "objects": [
    {"name": "Canvas", "children": [
      {"name": "Pause", "active": false, "children": [
        {"name": "Resume", "components": [{"type": "Gauge",
          "onClick": [
            {"target": "Canvas/Score", "component": "Counter", "op": "Add", "arg": 5},
            {"target": "Canvas/Score", "op": "Scale", "arg": 1.5},
            {"target": "Canvas/Score", "op": "Say", "arg": "hi"},
            {"target": "Canvas/Big", "component": "Counter", "op": "Add", "arg": 3},
            {"target": "Canvas/Big", "op": "Double"}],
          "onDone": [{"target": "Canvas/Score", "component": "Counter", "op": "Ping"}]}]}
      ]},
      {"name": "Score", "components": [{"type": "Gauge"}, {"type": "Counter", "total": 1}]},
      {"name": "Big", "components": [{"type": "BigCounter", "total": 1}]}
    ]},
    {"prefab": "bus", "name": "Bus1", "position": [10, 0, 0], "active": true,
     "components": [{"type": "Counter", "enabled": false}],
     "children": [{"name": "Roof"}],
     "overrides": {
       "": {"components": {"Gauge": {"count": 9}}},
       "Door": {"active": false, "components": {"Gauge": {"target": "./Roof"}}},
       "Wheels/FR": {"tag": "Spare", "rotation": [0, 90, 0]},
       "Wheels/FL/Hub": {"components": {"Counter": {"total": 4}}}
     }},
    {"name": "Level", "tag": "GameController", "scale": [2, 2, 2],
     "components": [{"type": "Gauge", "flag": true, "count": -4, "speed": 2.5,
       "label": "x", "size": [1, 2], "offset": [1, 2, 3], "tint": "#ff8000",
       "turn": [0, 90, 0], "target": "Bus1/Wheels/FL/Hub", "counter": "Canvas/Score",
       "steps": [1, 2, 3], "laps": [2.5], "stops": ["Canvas", "Bus1/Roof", null],
       "gear": "Reverse",
       "weather": "Rain", "pressure": 2.5}]}
  ]
})";

struct SceneFile : ::testing::Test {
  TempContent content;
  // Members are destroyed in reverse order, so the world goes before the content folder object. A
  // scene local to a test goes before both, which keeps the world it was given alive for its whole
  // life.
  cb::World world;
  void SetUp() override {
    // The counters are static and outlive a test, so without this reset the exact counts checked
    // below would depend on which tests ran earlier in the process.
    Gauge::awakes = Counter::awakes = 0;
    content.prefab("wheel", kWheel);
    content.prefab("bus", kBus);
    content.write("scenes/level.json", kLevel);
    // Maps the name "Level1" to its file, for the test that loads the scene by name. The other
    // tests give a path or text directly.
    content.write("build.json", R"({"scenes": [{"name": "Level1", "file": "scenes/level.json"}]})");
  }
  cb::Scene& load(cb::Scene& scene) {
    // An ASSERT macro returns without a value and so can't be used in a function that returns a
    // reference. A failed load is therefore recorded and the test carries on with whatever the
    // scene holds.
    EXPECT_TRUE(cb::loadSceneFile(content.dir() / "scenes/level.json", scene));
    return scene;
  }
};

TEST_F(SceneFile, BuildsTheHierarchyWithTransformsAndFlags) {
  cb::Scene scene(world, "Level1", 0);
  load(scene);
  ASSERT_EQ(scene.roots().size(), 3u);
  EXPECT_EQ(scene.roots()[0]->name(), "Canvas");
  EXPECT_EQ(scene.roots()[1]->name(), "Bus1");
  EXPECT_EQ(scene.roots()[2]->name(), "Level");
  cb::Object* pause = scene.findPath("Canvas/Pause");
  ASSERT_NE(pause, nullptr);
  EXPECT_FALSE(pause->activeSelf());
  // activeSelf is the object's own flag: Resume keeps true although its parent Pause is inactive.
  EXPECT_TRUE(scene.findPath("Canvas/Pause/Resume")->activeSelf());
  cb::Object* bus = scene.findPath("Bus1");
  // The tag and layer come from the bus prefab, as the scene's entry for Bus1 sets neither.
  EXPECT_EQ(bus->tag(), "Player");
  EXPECT_EQ(bus->layer(), 8);
  EXPECT_EQ(bus->transform().localPosition(), cb::Vec3(10, 0, 0));
  EXPECT_EQ(scene.findPath("Bus1/Wheels/FL")->transform().localPosition(), cb::Vec3(-1, 0, 2));
  // The rotation passes through a conversion to and from Euler angles, hence the tolerance, while
  // positions and scales are compared exactly.
  EXPECT_NEAR(scene.findPath("Bus1/Wheels/FR")->transform().localEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(scene.findPath("Level")->transform().localScale(), cb::Vec3(2, 2, 2));
  EXPECT_EQ(scene.findPath("Level")->tag(), "GameController");
  EXPECT_NE(scene.findPath("Bus1/Roof"), nullptr);
  EXPECT_NE(scene.findPath("Bus1/Wheels/FR/Hub"), nullptr);
  // Canvas and its four descendants make 5, Bus1 makes 8 (itself, Wheels, two wheels, two hubs,
  // Door and the added Roof), and Level makes 1.
  EXPECT_EQ(scene.objectCount(), 14u);
}

TEST_F(SceneFile, DecodesEveryFieldKind) {
  cb::Scene scene(world, "Level1", 0);
  load(scene);
  const Gauge* g = scene.findPath("Level")->getComponent<Gauge>();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->flag);
  EXPECT_EQ(g->count, -4);
  EXPECT_FLOAT_EQ(g->speed, 2.5f);
  EXPECT_EQ(g->label, "x");
  EXPECT_EQ(g->size.x, 1);
  EXPECT_EQ(g->size.y, 2);
  EXPECT_EQ(g->offset, cb::Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(g->tint.r, 1);
  // The colour "#ff8000" has 80 hex, or 128, as its green byte, which is scaled by 255 to about
  // 0.502.
  EXPECT_NEAR(g->tint.g, 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(g->tint.b, 0);
  EXPECT_NEAR(g->turn.eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(g->target.get(), scene.findPath("Bus1/Wheels/FL/Hub"));
  // The JSON gives just the object's path; the field's type picks the Counter on Score, which also
  // carries a Gauge.
  EXPECT_EQ(g->counter.get(), scene.findPath("Canvas/Score")->getComponent<Counter>());
  EXPECT_EQ(g->steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(g->laps, (std::vector<float>{2.5f}));
  ASSERT_EQ(g->stops.size(), 3u);
  EXPECT_EQ(g->stops[0].get(), scene.findPath("Canvas"));
  EXPECT_EQ(g->stops[1].get(), scene.findPath("Bus1/Roof"));
  // A null in the list keeps its place as an empty reference, so the list still has three entries.
  EXPECT_FALSE(g->stops[2]);
  EXPECT_EQ(g->gear, Gauge::Gear::Reverse);
  EXPECT_EQ(g->weather, "Rain");
  EXPECT_FLOAT_EQ(g->pressure(), 2.5f);
  // The inspector shows a choice by its name.
  EXPECT_EQ(g->classInfo()->findField("gear")->describe(*g), "\"Reverse\"");
  EXPECT_EQ(g->classInfo()->findField("weather")->describe(*g), "\"Rain\"");
}

TEST_F(SceneFile, ClickListsNameLaterObjectsAndCarryTheirArguments) {
  cb::Scene scene(world, "Level1", 0);
  load(scene);
  const Gauge* resume = scene.findPath("Canvas/Pause/Resume")->getComponent<Gauge>();
  Counter* score = scene.findPath("Canvas/Score")->getComponent<Counter>();
  const BigCounter* big = scene.findPath("Canvas/Big")->getComponent<BigCounter>();
  ASSERT_EQ(resume->onClick.size(), 5u);
  ASSERT_EQ(resume->onDone.size(), 1u);
  // The lists run when invoked directly, even though Resume sits under an inactive panel and this
  // scene was never made live.
  cb::invokeAll(resume->onClick);
  cb::invokeAll(resume->onDone);
  // Score starts at 1 from the file and Add brings 5. Big starts at 1, gets 3 to make 4, then
  // Double gives 8; in the other order it would be 5, so the total also checks that entries run in
  // file order.
  EXPECT_EQ(score->total, 6);
  EXPECT_EQ(big->total, 8);  // named by its base class, then found by its own operation
  EXPECT_FLOAT_EQ(score->amount, 1.5f);
  EXPECT_EQ(score->said, "hi");
  EXPECT_EQ(score->pings, 1);
}

TEST_F(SceneFile, EntriesMadeInCodeFindTheirOperationWhenMade) {
  Counter& counter = world.scene().createObject("Score").addComponent<Counter>();
  // Quiet covers the construction that is expected to log an error. Messages are still recorded
  // meanwhile, and clearing first keeps earlier ones out of the comparison.
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  const std::vector<cb::Call> calls = {
      {&counter, "Add", 2}, {&counter, "Jump"}, {&counter, "Ping"}};
  cb::Log::setQuiet(false);
  // Checked before the calls are invoked, which proves the lookup happens when an entry is made
  // and not when it runs.
  EXPECT_EQ(errorLines(), std::vector<std::string>{"'Score': no operation 'Jump' to call"});
  // The entry with no operation does nothing and doesn't stop the list: Add before it and Ping
  // after it both take effect.
  cb::invokeAll(calls);
  EXPECT_EQ(counter.total, 2);
  EXPECT_EQ(counter.pings, 1);
}

TEST_F(SceneFile, PrefabInstancesTakeOverridesAndResolveTheirOwnRoot) {
  cb::Scene scene(world, "Level1", 0);
  load(scene);
  const Gauge* bus = scene.findPath("Bus1")->getComponent<Gauge>();
  // The override's 9 replaces the prefab's 3, while the label, which no override mentions, keeps
  // the prefab's value.
  EXPECT_EQ(bus->count, 9);
  EXPECT_EQ(bus->label, "bus");
  EXPECT_EQ(bus->target.get(), scene.findPath("Bus1/Wheels/FL/Hub"));
  // Each wheel names its own hub: "./" is the nearest instance root.
  const Gauge* fr = scene.findPath("Bus1/Wheels/FR")->getComponent<Gauge>();
  EXPECT_EQ(fr->target.get(), scene.findPath("Bus1/Wheels/FR/Hub"));
  EXPECT_EQ(scene.findPath("Bus1/Wheels/FR")->tag(), "Spare");
  EXPECT_EQ(scene.findPath("Bus1/Wheels/FL")->tag(), "Untagged");
  // Overrides written in the scene have the instance they change as "./".
  cb::Object* door = scene.findPath("Bus1/Door");
  EXPECT_FALSE(door->activeSelf());
  EXPECT_EQ(door->getComponent<Gauge>()->target.get(), scene.findPath("Bus1/Roof"));
  EXPECT_EQ(scene.findPath("Bus1/Wheels/FL/Hub")->getComponent<Counter>()->total, 4);
  // The override is keyed to FL's hub, so FR's hub, made from the same wheel prefab, must stay at
  // 0.
  EXPECT_EQ(scene.findPath("Bus1/Wheels/FR/Hub")->getComponent<Counter>()->total, 0);
  const Counter* added = scene.findPath("Bus1")->getComponent<Counter>();
  ASSERT_NE(added, nullptr);
  EXPECT_FALSE(added->enabled());
}

// Relative paths start at the object holding the component, and each "../" climbs one parent. From
// Resume, "../../Score" goes to Pause, then Canvas, then down to Score; from Cap, "../../" passes
// Hub and ends at Rim. A "%" name can also be followed by a path, as in "%Pause/Resume".
TEST_F(SceneFile, PathsByUniqueNameAndFromTheHolder) {
  // Each wheel names its hub by name: "%" looks in the file's own instance.
  content.prefab("named_wheel", R"({"object": {"name": "Wheel",
    "components": [{"type": "Gauge", "target": "%Hub", "counter": "%Hub"}],
    "children": [{"name": "Rim", "children": [{"name": "Hub", "components": [{"type": "Counter"}],
      "children": [{"name": "Cap", "components": [{"type": "Gauge", "target": "../../"}]}]}]}]}})");
  cb::Scene scene(world, "Paths", 0);
  ASSERT_TRUE(cb::loadSceneText(R"({"objects": [
    {"name": "Canvas", "children": [
      {"name": "Pause", "children": [
        {"name": "Resume", "components": [{"type": "Gauge", "target": "../../Score",
          "stops": ["../", "%Score", "%Pause/Resume"],
          "onClick": [{"target": "%Score", "op": "Add", "arg": 2}]}]}]},
      {"name": "Score", "components": [{"type": "Counter"}]}]},
    {"prefab": "named_wheel", "name": "Left"},
    {"prefab": "named_wheel", "name": "Right",
     "overrides": {"Rim/Hub/Cap": {"components": {"Gauge": {"stops": ["%Score"]}}}}}
  ]})",
                                "paths.json", scene, content.dir()));
  const Gauge* resume = scene.findPath("Canvas/Pause/Resume")->getComponent<Gauge>();
  cb::Object* score = scene.findPath("Canvas/Score");
  EXPECT_EQ(resume->target.get(), score);
  ASSERT_EQ(resume->stops.size(), 3u);
  EXPECT_EQ(resume->stops[0].get(), scene.findPath("Canvas/Pause"));
  EXPECT_EQ(resume->stops[1].get(), score);
  EXPECT_EQ(resume->stops[2].get(), &resume->object());
  cb::invokeAll(resume->onClick);
  EXPECT_EQ(score->getComponent<Counter>()->total, 2);
  // The finished scene has two objects called Hub, so this fails if "%Hub" is looked up across the
  // scene instead of within each wheel.
  for (const char* wheel : {"Left", "Right"}) {
    SCOPED_TRACE(wheel);
    cb::Object* root = scene.findPath(wheel);
    cb::Object* hub = root->findChild("Rim/Hub");
    EXPECT_EQ(root->getComponent<Gauge>()->target.get(), hub);
    EXPECT_EQ(root->getComponent<Gauge>()->counter.get(), hub->getComponent<Counter>());
    EXPECT_EQ(hub->findChild("Cap")->getComponent<Gauge>()->target.get(), root->findChild("Rim"));
  }
  // An override is written in the scene file: its "%" names are the scene's.
  const Gauge* cap = scene.findPath("Right/Rim/Hub/Cap")->getComponent<Gauge>();
  ASSERT_EQ(cap->stops.size(), 1u);
  EXPECT_EQ(cap->stops[0].get(), score);
}

TEST_F(SceneFile, BehavioursWakeWhenTheSceneGoesLiveWithTheirFieldsSet) {
  // The build list supplies the scene's name and file and the builder turns that file into
  // objects, so both are set before the load is requested. The live scene is fetched after a frame
  // has run, since a reference taken earlier could be to the previous scene.
  world.scenes().setBuildList(cb::loadBuildList(content.dir()));
  world.scenes().setBuilder(cb::sceneFileBuilder(content.dir()));
  ASSERT_TRUE(world.scenes().loadScene("Level1"));
  world.frame(kFrame);
  cb::Scene& scene = world.scene();
  ASSERT_EQ(scene.name(), "Level1");
  // Resume is under a hidden panel and Door is hidden: their gauges wait; the other five woke.
  EXPECT_EQ(Gauge::awakes, 5);
  const Gauge* bus = scene.findPath("Bus1")->getComponent<Gauge>();
  // The value recorded at wake is the overridden 9, not the prefab's 3, so overrides must be
  // applied before waking.
  EXPECT_EQ(bus->countAtAwake, 9);
  EXPECT_EQ(bus->targetAtAwake, scene.findPath("Bus1/Wheels/FL/Hub"));
  // A gauge that has not woken still reads -1 here.
  EXPECT_EQ(scene.findPath("Canvas/Pause/Resume")->getComponent<Gauge>()->countAtAwake, -1);
  EXPECT_EQ(Counter::awakes, 5);  // Score, Big, two hubs and the disabled one added to Bus1
  // Showing the panel wakes Resume's gauge inside the call, with no further frame. Door stays
  // hidden, so the count goes from 5 to 6 and not to 7.
  scene.findPath("Canvas/Pause")->setActive(true);
  EXPECT_EQ(Gauge::awakes, 6);
}

TEST_F(SceneFile, NothingWakesWhileTheFileIsBuilt) {
  // This scene is built beside the world's live one and never goes live itself, so even its active
  // components must not wake.
  cb::Scene scene(world, "Level1", 0);
  load(scene);
  EXPECT_EQ(Gauge::awakes, 0);
  EXPECT_EQ(Counter::awakes, 0);
}

TEST_F(SceneFile, PrefabInstantiatedInALiveSceneWakesAfterItsFields) {
  cb::Object& holder = world.scene().createObject("Traffic");
  cb::Object* bus = cb::instantiatePrefab(world.scene(), "bus", &holder, content.dir());
  ASSERT_NE(bus, nullptr);
  EXPECT_EQ(bus->path(), "Traffic/Bus");
  EXPECT_TRUE(bus->activeInHierarchy());
  const Gauge* g = bus->getComponent<Gauge>();
  // No frame runs in this test, so waking has finished by the time instantiatePrefab returns, and
  // with the fields already set.
  EXPECT_EQ(g->countAtAwake, 3);
  EXPECT_EQ(g->targetAtAwake, bus->findChild("Wheels/FL/Hub"));
  EXPECT_EQ(bus->findChild("Wheels/FR")->getComponent<Gauge>()->targetAtAwake,
            bus->findChild("Wheels/FR/Hub"));
  EXPECT_EQ(bus->findChild("Door")->getComponent<Gauge>()->targetAtAwake, bus);
  // The bus, its two wheels and the door each carry one gauge.
  EXPECT_EQ(Gauge::awakes, 4);
  // A second one is a separate instance.
  cb::Object* other = cb::instantiatePrefab(world.scene(), "bus", nullptr, content.dir());
  ASSERT_NE(other, nullptr);
  // With two buses in the scene, this shows that "./" leads to the new bus's hub and not to the
  // first one's.
  EXPECT_EQ(other->getComponent<Gauge>()->targetAtAwake, other->findChild("Wheels/FL/Hub"));
}

TEST_F(SceneFile, HiddenPrefabRootInALiveSceneStaysAsleep) {
  content.prefab("hidden", R"({"object": {"name": "Ghost", "active": false,
    "components": [{"type": "Gauge"}]}})");
  cb::Object* ghost = cb::instantiatePrefab(world.scene(), "hidden", nullptr, content.dir());
  ASSERT_NE(ghost, nullptr);
  EXPECT_FALSE(ghost->activeSelf());
  EXPECT_EQ(Gauge::awakes, 0);
  ghost->setActive(true);
  EXPECT_EQ(Gauge::awakes, 1);
}

TEST_F(SceneFile, RefusedPrefabLeavesTheLiveSceneAsItWas) {
  content.prefab("bad", R"({"object": {"name": "Bad", "components": [{"type": "Gauge",
    "target": "Nowhere"}]}})");
  // Taken before both attempts, so that objects left behind by a half-built prefab would show up
  // as a difference.
  const std::size_t before = world.scene().objectCount();
  cb::Log::setQuiet(true);
  cb::Log::clearRecent();
  EXPECT_EQ(cb::instantiatePrefab(world.scene(), "bad", nullptr, content.dir()), nullptr);
  EXPECT_EQ(cb::instantiatePrefab(world.scene(), "absent", nullptr, content.dir()), nullptr);
  cb::Log::setQuiet(false);
  const std::string prefabs = (content.dir() / "prefabs").generic_string();
  // The two lines follow the order of the calls. The ":2" is the line of "target" in the JSON text
  // above, so moving that literal's line break changes the expected message. The missing prefab
  // has no line to report and is identified by name and by the file looked for.
  EXPECT_EQ(errorLines(), (std::vector<std::string>{
                              prefabs + "/bad.json:2: Bad: Gauge.target: no object at path "
                                        "'Nowhere'",
                              "absent: no prefab 'absent' (no file " + prefabs + "/absent.json)"}));
  EXPECT_EQ(world.scene().objectCount(), before);
  EXPECT_EQ(Gauge::awakes, 0);
}

TEST_F(SceneFile, LoadSceneTextUsesTheGivenNameAndContentFolder) {
  cb::Scene scene(world, "Inline", 0);
  // The second argument is a label for the text, and the folder is where the wheel prefab is
  // found. The first entry sets no name of its own, so its root keeps the prefab's "Wheel".
  ASSERT_TRUE(cb::loadSceneText(R"({"objects": [{"prefab": "wheel"}, {"name": "B"}]})",
                                "inline.json", scene, content.dir()));
  ASSERT_EQ(scene.roots().size(), 2u);
  EXPECT_EQ(scene.roots()[0]->name(), "Wheel");
  EXPECT_EQ(scene.roots()[1]->name(), "B");
}

}  // namespace
