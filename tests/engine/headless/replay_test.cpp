/*
 * Checks that a recorded run can be played back and ends in the same state. The Replays fixture
 * builds the same yard in two separate worlds: record() drives the first with a script while a
 * ReplayRecorder writes file_, and replay() loads that file into a ReplayPlayer that feeds the
 * second. Small behaviours turn input, clocks and dice into stored values, so that a difference
 * reaches the state hashes by which the runs are compared. record() must come before replay(), as
 * the file is the link between them. Further tests check stateHash on its own and the error
 * messages of Replay::parse.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "engine/headless/replay_player.hpp"
#include "engine/headless/replay_recorder.hpp"
#include "engine/headless/script_driver.hpp"
#include "engine/headless/state_hash.hpp"
#include "engine/physics/primitive_colliders.hpp"
#include "engine/physics/rigidbody.hpp"

namespace {

// Pushes its body while Up is held; counts the fingers that come down and the lost focus.
class Pusher : public cb::Behaviour {
 public:
  // The rigidbody is used without a null check, so a Pusher belongs on an object that has one;
  // useYard adds the body to the crate.
  void fixedUpdate() override {
    if (world().input().key(cb::Key::Up))
      object().getComponent<cb::Rigidbody>()->addForce({0, 0, 40});
  }
  void update() override {
    cb::ProgressStore& store = world().store();
    for (const cb::PointerEvent& e : world().input().events())
      if (e.phase == cb::PointerPhase::Down) store.setInt("Taps", store.getInt("Taps") + 1);
    if (world().input().focusLost()) store.setInt("Lost", store.getInt("Lost") + 1);
    // Written each frame, which brings the axis value into the store and so into the hash.
    store.setFloat("Steer", world().input().axis("Horizontal"));
  }
};
CB_REGISTER(Pusher) {}

// Reads the wall clock into the game, as no behaviour may.
class WallClock : public cb::Behaviour {
 public:
  void update() override {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    // The remainder is below 1000000007 and fits an int, which a full tick count may not.
    world().store().setInt("Now", static_cast<int>(now % 1000000007));
  }
};
CB_REGISTER(WallClock) {}

// Throws dice of its own, as no behaviour may either.
class OwnDice : public cb::Behaviour {
 public:
  // Shifting right by one leaves 31 bits: 4294967295 becomes 2147483647, the largest int.
  void update() override { world().store().setInt("Roll", static_cast<int>(device_() >> 1)); }

 private:
  std::random_device device_;
};
CB_REGISTER(OwnDice) {}

// Throws the world's dice, which a replay seeds as its recording did.
class WorldDice : public cb::Behaviour {
 public:
  void update() override { world().store().setInt("Roll", world().random().range(0, 1 << 30)); }
};
CB_REGISTER(WorldDice) {}

// Sixty of these make a second, which is why frame 60 goes with 1.0 and frame 120 with 2.0 in the
// messages below.
constexpr float kFrame = 1.0f / 60;

// A yard: a crate on the ground with a Pusher and the behaviour a case names.
void useYard(cb::World& world, const std::string& extra) {
  world.scenes().setBuildList({{"Yard", "yard"}});
  // extra is captured by value because the builder runs later, when loadScene is called, and the
  // argument may be gone by then.
  world.scenes().setBuilder([extra](const cb::SceneEntry&, cb::Scene& scene) {
    cb::Object& ground = scene.createObject("Ground");
    ground.transform().setLocalScale({50, 1, 50});
    ground.addComponent<cb::BoxCollider>();
    cb::Object& crate = scene.createObject("Crate");
    crate.transform().setLocalPosition({0, 3, 0});
    crate.addComponent<cb::BoxCollider>();
    crate.addComponent<cb::Rigidbody>();
    crate.addComponent<Pusher>();
    // Made by class name, which needs the CB_REGISTER lines above; an empty name adds nothing.
    if (!extra.empty()) crate.addComponent(extra);
    return true;
  });
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Up is held for 1.5 s, across the hash at frame 60, and let go before the one at frame 120; the
// test that loses an event rests on that. The two presses are the 2 taps expected of a run, as
// drags and releases are not counted.
constexpr const char* kScript = R"(
  hold Up 1.5
  press 1 100 100
  drag 1 140 100
  release 1
  hold Right 0.5
  press 2 300 200
  release 2
  wait 1
)";

// What a run ends with.
struct Outcome {
  int taps = 0, lost = 0;
  float crateZ = 0;
  long frames = 0;
  std::uint64_t hash = 0;
};

// Needs a loaded yard, since the crate is looked up by name and used without a check. The hash
// describes the world at the moment of this call, so it must follow directly on the last frame of
// the run.
Outcome outcome(cb::World& world) {
  return {world.store().getInt("Taps"), world.store().getInt("Lost"),
          world.scene().find("Crate")->transform().position().z, world.time().frameCount(),
          cb::stateHash(world)};
}

class Replays : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove(file_); }

  // Plays the script in the yard, then loses the focus, while recording it.
  Outcome record(const std::string& extra) {
    cb::World world;
    useYard(world, extra);
    // Set before recording starts and not repeated in replay(), so the second world can get these
    // values from the file alone. The quotes inside the name make the file escape them.
    world.store().setInt("UserCash", 500);
    world.store().setFloat("Volume", 0.25f);
    world.store().setString("Name", "Ada \"the\" driver");
    EXPECT_TRUE(world.scenes().loadScene("Yard"));
    std::string error;
    // Started before the first frame is driven, so the recording covers the whole script.
    EXPECT_TRUE(world.service<cb::ReplayRecorder>().start(file_, "Yard", kFrame, error)) << error;
    cb::ScriptDriver driver(world, kFrame);
    const auto script = cb::PlayScript::parse(kScript, "play.txt", error);
    EXPECT_TRUE(script) << error;
    EXPECT_TRUE(script && driver.run(*script)) << driver.failure();
    // The loss is handed to the input here and counted by Pusher in a frame that follows, so
    // frames must run before the recording is finished.
    world.input().loseFocus();
    driver.advanceFrames(30);
    world.service<cb::ReplayRecorder>().finish();
    return outcome(world);
  }

  // Plays the recording back in a world of its own, as `citybus --replay` does.
  Outcome replay(const std::string& extra) {
    std::string error;
    auto loaded = cb::Replay::load(file_, error);
    EXPECT_TRUE(loaded) << error;
    // The expectation above does not leave the function, so a failed load returns a zeroed Outcome
    // here before the empty value could be used.
    if (!loaded) return {};
    cb::World world;
    useYard(world, extra);
    auto& player = world.service<cb::ReplayPlayer>();
    // loaded is moved from, so the scene name and frame time are read through player.replay() from
    // here on.
    player.start(std::move(*loaded));
    EXPECT_TRUE(world.scenes().loadScene(player.replay().scene));
    while (!player.done()) world.frame(player.replay().frameTime);
    // The player belongs to this local world and goes with it, so its results are copied into the
    // fixture for the test to read.
    parted_ = player.parted();
    matched_ = player.matched();
    EXPECT_EQ(world.store().getInt("UserCash"), 500);
    EXPECT_EQ(world.store().getFloat("Volume"), 0.25f);
    EXPECT_EQ(world.store().getString("Name"), "Ada \"the\" driver");
    return outcome(world);
  }

  // The process id keeps test processes that run side by side from writing the same file.
  const std::string file_ = std::filesystem::path(::testing::TempDir()) /
                            ("replay_" + std::to_string(::getpid()) + ".jsonl");
  // Empty while the replay agrees with its recording, otherwise the message that says where they
  // parted.
  std::string parted_;
  int matched_ = 0;
};

TEST_F(Replays, ReproduceTheRunHashForHash) {
  const Outcome recorded = record("");
  const Outcome played = replay("");
  EXPECT_EQ(parted_, "");
  EXPECT_EQ(recorded.taps, 2);
  EXPECT_EQ(recorded.lost, 1);
  EXPECT_GT(recorded.crateZ, 0.5f) << "the push moved the crate";
  EXPECT_EQ(played.taps, recorded.taps);
  EXPECT_EQ(played.lost, recorded.lost);
  // Floats are compared exactly on purpose: a replay has to repeat the same arithmetic, so no
  // tolerance is allowed.
  EXPECT_EQ(played.crateZ, recorded.crateZ);
  EXPECT_EQ(played.frames, recorded.frames);
  // One hash is matched per 60 frames and the division drops the rest: a run of 215 frames would
  // match 3.
  EXPECT_EQ(matched_, recorded.frames / 60);
  EXPECT_EQ(played.hash, recorded.hash);
}

// What a behaviour may read, and whether its replay then parts from the recording.
struct Source {
  const char* behaviour;
  bool parts;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Source& s, std::ostream* out) { *out << s.behaviour; }

class Sources : public Replays, public ::testing::WithParamInterface<Source> {};

TEST_P(Sources, OnlyTheGameClockAndTheWorldsChanceReplay) {
  record(GetParam().behaviour);
  replay(GetParam().behaviour);
  // The stored value can differ from the first frame on, but the difference is noticed when the
  // first hash is compared, at frame 60.
  if (GetParam().parts)
    EXPECT_TRUE(parted_.starts_with("the replay parts from its recording at frame 60 (1.0"))
        << parted_;
  else
    EXPECT_EQ(parted_, "");
}

INSTANTIATE_TEST_SUITE_P(Behaviours, Sources,
                         ::testing::Values(Source{"WorldDice", false}, Source{"WallClock", true},
                                           Source{"OwnDice", true}),
                         [](const auto& info) { return std::string(info.param.behaviour); });

TEST_F(Replays, AnEventLostFromTheFilePartsTheReplayAtTheNextHash) {
  record("");
  std::string text = readFile(file_);
  const std::size_t key = text.find("{\"down\":false");  // Up let go after 1.5 s
  ASSERT_NE(key, std::string::npos);
  // Takes out the record together with its line break, so the other lines stay whole. For a record
  // that starts at 400 with its newline at 450, 450 + 1 - 400 = 51 characters go.
  text.erase(key, text.find('\n', key) + 1 - key);
  std::ofstream(file_) << text;
  replay("");
  // Up is let go near frame 90 in the recording but stays held in the replay, so the hashes at 60
  // still agree and the one at 120 is the first to differ.
  EXPECT_TRUE(parted_.starts_with("the replay parts from its recording at frame 120 (2.0"))
      << parted_;
  EXPECT_TRUE(parted_.ends_with("they last agreed at frame 60")) << parted_;
}

TEST(StateHash, EachPartOfTheStateChangesIt) {
  struct Change {
    const char* what;
    void (*apply)(cb::World&, cb::Object& crate);
  };
  const Change changes[] = {
      {"a stored value", [](cb::World& w, cb::Object&) { w.store().setInt("UserCash", 501); }},
      {"a value's type", [](cb::World& w, cb::Object&) { w.store().setFloat("Zero", 0); }},
      {"a new key", [](cb::World& w, cb::Object&) { w.store().setString("Bus", ""); }},
      {"the time scale", [](cb::World& w, cb::Object&) { w.time().setTimeScale(0.5f); }},
      {"a body's place",
       [](cb::World&, cb::Object& c) {
         // Only a thousandth above the starting height of 3, to show that small shifts count.
         c.transform().setPosition({0, 3.001f, 0});
       }},
      {"a body's turn",
       [](cb::World&, cb::Object& c) {
         c.transform().setLocalEulerAngles({0, 1, 0});
       }},
      {"a body's speed",
       [](cb::World&, cb::Object& c) {
         c.getComponent<cb::Rigidbody>()->setVelocity({0, 0, 1});
       }},
      {"a body's spin",
       [](cb::World&, cb::Object& c) {
         c.getComponent<cb::Rigidbody>()->setAngularVelocity({0, 1, 0});
       }},
  };
  // Builds a new world on each call, so changes cannot add up; a null change gives the baseline
  // hash.
  auto hashAfter = [](const Change* change) {
    cb::World world;
    useYard(world, "");
    world.store().setInt("UserCash", 500);
    // Present for the type case, which writes the same number as a float, so that nothing but the
    // type is different.
    world.store().setInt("Zero", 0);
    EXPECT_TRUE(world.scenes().loadScene("Yard"));
    world.frame(kFrame);
    if (change) change->apply(world, *world.scene().find("Crate"));
    return cb::stateHash(world);
  };
  const std::uint64_t same = hashAfter(nullptr);
  EXPECT_EQ(hashAfter(nullptr), same) << "two worlds alike hash alike";
  for (const Change& c : changes) EXPECT_NE(hashAfter(&c), same) << c.what;
}

TEST(ReplayFile, ALineThatDoesNotFitIsRefusedWithItsLine) {
  const std::string start =
      R"({"citybus replay":1,"frameTime":0.0166,"screen":[1280,720],"seed":7,"scene":"Yard","store":{}})";
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"", "r.jsonl: an empty file"},
      {"[1, 2]", "r.jsonl:1: not a JSON object"},
      {R"({"citybus replay":2})", "r.jsonl:1: citybus replay: out of range"},
      {start + "\n" + R"({"frame":3,"key":99,"down":true})", "r.jsonl:2: key: out of range"},
      {start + "\n" + R"({"frame":3,"pointer":1,"phase":"hover","at":[1,2]})",
       "r.jsonl:2: phase: expected down, move or up"},
      {start + "\n" + R"({"frame":3,"axis":"Horizontal","value":7})",
       "r.jsonl:2: value: out of range"},
      {start + "\n" + R"({"frame":3,"hash":"12"})",
       "r.jsonl:2: hash: expected 16 hexadecimal digits"},
      {start + "\n" + R"({"frame":3,"weather":"rain"})",
       "r.jsonl:2: expected a key, pointer, axis, focusLost, screen, hash or end record"},
      {start + "\n" + R"({"frame":9,"end":true})" + "\n" + R"({"frame":9,"end":true})",
       "r.jsonl:3: a record after the end"},
      {start + "\n" + R"({"frame":9,"focusLost":true})" + "\n" + R"({"frame":8,"focusLost":true})",
       "r.jsonl:3: frame: before the frame of the line above"},
      {R"({"citybus replay":1,"frameTime":0.0166,"screen":[1280,720],"seed":7,"scene":"Yard","store":{"Cash":[1]}})",
       "r.jsonl:1: store: Cash: expected an int, a float or a string"},
      {start + "\n" + R"({"frame":1.5,"end":true})", "r.jsonl:2: frame: expected a whole number"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(cb::Replay::parse(c.text, "r.jsonl", error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
