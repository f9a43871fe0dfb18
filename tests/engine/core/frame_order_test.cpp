/*
 * Pins down the order of behaviour callbacks: recorders write lines such as "A:update" into a
 * journal, and the tests compare it with the sequence they expect. The fixture hands over the
 * journal only after addComponent, so the awake and enable of a visible object go unrecorded;
 * tests that need them hide the object first. Other tests cover the fixed step and its cap, time
 * scale, and objects created or destroyed in the middle of a frame.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"
#include "recorder.hpp"

using cb::World;

// Callbacks that come before a journal is set are dropped.
void Recorder::note(const char* what) {
  if (journal) journal->add(object().name() + ":" + what);
}

CB_REGISTER(Recorder) { CB_OP(c, Step); }

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Recorder that also runs a routine and schedules a step, to pin where they run in the frame.
class Busy : public Recorder {
 public:
  // The routine runs at once up to its first co_await, so its begin line comes before the update.
  // The step with delay 0 still waits until after the update of that frame.
  void start() override {
    Recorder::start();
    invoke("Step", 0);
    startRoutine(routine());
  }
  cb::Routine routine() {
    note("routine-begin");
    co_await cb::nextFrame();
    note("routine-resumed");
  }
};

// Brings in what Recorder registered, so that "Step" can be invoked by name on this class too.
CB_REGISTER(Busy) { c.base<Recorder>(); }

struct FrameOrder : ::testing::Test {
  Journal journal;  // outlives the world, whose teardown still reports to it
  World world;
  template <class T = Recorder>
  T& make(const std::string& name, cb::Object* parent = nullptr, bool active = true) {
    cb::Object& o = world.scene().createObject(name, parent);
    // Set before addComponent, so that a behaviour on a hidden object is not woken while it has no
    // journal.
    o.setActive(active);
    T& r = o.addComponent<T>();
    r.journal = &journal;
    return r;
  }
};

TEST_F(FrameOrder, CallbacksOfTheFirstFramesComeInTheDocumentedOrder) {
  // Awake and enable come from addComponent, before the journal is attached; start over.
  cb::Object& o = world.scene().createObject("A");
  o.setActive(false);
  o.addComponent<Busy>().journal = &journal;
  o.setActive(true);
  world.frame(kFrame);
  // 1/60 s of game time holds no whole fixed step yet; the second frame holds one.
  world.frame(kFrame);
  // The lines up to the first "A:late" come from showing the object and from frame one. Frame two
  // opens with the fixed step, since 2/60 s is more than 0.02 s.
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"A:awake", "A:enable", "A:start", "A:routine-begin",
                                      "A:update", "A:step", "A:late", "A:fixed", "A:update",
                                      "A:routine-resumed", "A:late"}));
}

TEST_F(FrameOrder, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
  make("A");
  world.frame(0.1f);  // 5 fixed steps of 0.02 s
  EXPECT_EQ(journal.with("A:fixed").size(), 5u);
  journal.clear();
  world.time().setTimeScale(0.5f);
  world.frame(0.1f);
  // Half speed leaves 0.05 s of game time, which is 2.5 steps, so either 2 or 3 are right
  // depending on the remainder carried over.
  EXPECT_NEAR(static_cast<double>(journal.with("A:fixed").size()), 2.5, 0.51);
  journal.clear();
  world.time().setTimeScale(0);
  for (int i = 0; i < 30; ++i) world.frame(kFrame);
  EXPECT_TRUE(journal.with("A:fixed").empty());
  EXPECT_EQ(journal.with("A:update").size(), 30u);  // frames go on
  EXPECT_FLOAT_EQ(world.time().deltaTime(), 0.0f);
}

TEST_F(FrameOrder, ANonFiniteTimeScaleOrANaNVolumeIsRefusedAndTheOldValueStays) {
  world.time().setTimeScale(0.5f);
  world.setMasterVolume(0.25f);
  cb::Log::clearRecent();
  cb::Log::setQuiet(true);
  world.time().setTimeScale(std::numeric_limits<float>::quiet_NaN());
  world.time().setTimeScale(std::numeric_limits<float>::infinity());
  world.setMasterVolume(std::numeric_limits<float>::quiet_NaN());
  cb::Log::setQuiet(false);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 0.5f);
  EXPECT_FLOAT_EQ(world.masterVolume(), 0.25f);
  std::size_t refusals = 0;
  for (const cb::LogLine& line : cb::Log::recent())
    refusals += line.level == cb::LogLevel::Error && line.text.find("refused") != std::string::npos;
  EXPECT_EQ(refusals, 3u);
  world.frame(0.1f);
  // 0.1 s at the kept scale of 0.5 adds 0.05 s. A NaN scale would have turned the running time
  // into NaN for good.
  EXPECT_NEAR(world.time().time(), 0.05, 1e-6);
  // A finite value out of range is clamped, not refused.
  world.setMasterVolume(7);
  EXPECT_FLOAT_EQ(world.masterVolume(), 1.0f);
}

TEST_F(FrameOrder, FrameTimeIsCappedAtAThirdOfASecond) {
  make("A");
  world.frame(5.0f);
  EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime(), 1.0f / 3.0f);
  // A third of a second holds at most 16 whole steps of 0.02 s; the 5 s passed in would have asked
  // for 250.
  EXPECT_LE(journal.with("A:fixed").size(),
            static_cast<std::size_t>(cb::Time::kMaxFixedStepsPerFrame));
}

TEST_F(FrameOrder, AboveScaleOneTheFixedStepCapHoldsForEachFrameAfresh) {
  make("A");
  world.time().setTimeScale(4);  // 4/3 s of game time a frame would want 66 steps
  for (int frame = 1; frame <= 3; ++frame) {
    world.frame(1.0f / 3.0f);
    // The journal is not cleared between frames, so this is a running total that must grow by
    // exactly the cap each time.
    EXPECT_EQ(journal.with("A:fixed").size(),
              static_cast<std::size_t>(frame * cb::Time::kMaxFixedStepsPerFrame));
  }
}

TEST_F(FrameOrder, HiddenObjectsAreCreatedOnFirstShowOnly) {
  cb::Object& parent = world.scene().createObject("P");
  parent.setActive(false);
  // The child's own flag is true but its parent hides it, so the journal is in place before its
  // first awake.
  make("C", &parent);
  world.frame(kFrame);
  EXPECT_TRUE(journal.lines.empty());  // no awake while the parent hides it
  parent.setActive(true);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"C:awake", "C:enable"}));
  parent.setActive(false);
  parent.setActive(true);
  world.frame(kFrame);
  EXPECT_EQ(journal.with("C:awake").size(), 1u);
  EXPECT_EQ(journal.with("C:enable").size(), 2u);
  EXPECT_EQ(journal.with("C:disable").size(), 1u);
  // Enabled twice but started once: start belongs to the first frame the behaviour runs in, not to
  // each showing.
  EXPECT_EQ(journal.with("C:start").size(), 1u);
}

TEST_F(FrameOrder, DisabledBehaviourIsCreatedButNotStartedUntilEnabled) {
  cb::Object& o = world.scene().createObject("A");
  o.setActive(false);
  Recorder& r = o.addComponent<Recorder>();
  r.journal = &journal;
  // Disabled while still hidden, so showing the object brings awake alone; enable and start wait
  // for the behaviour's own flag.
  r.setEnabled(false);
  o.setActive(true);
  world.frame(kFrame);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"A:awake"}));
  r.setEnabled(true);
  world.frame(kFrame);
  EXPECT_EQ(journal.with("A:start").size(), 1u);
}

TEST_F(FrameOrder, DestroyIsDeferredToTheEndOfTheFrame) {
  // Destroys its victim from inside an update, either the whole object or only the component. The
  // victim pointer is cleared straight away because it dangles once the frame has ended.
  struct Killer : Recorder {
    cb::Behaviour* victim = nullptr;
    bool wholeObject = false;
    void update() override {
      if (victim && wholeObject) world().destroy(victim->object());
      if (victim && !wholeObject) world().destroy(*victim);
      victim = nullptr;
      note("update");
    }
  };
  Killer& k = make<Killer>("K");
  for (const bool wholeObject : {true, false}) {
    SCOPED_TRACE(wholeObject ? "object" : "component");
    Recorder& a = make("A");
    cb::Ref<Recorder> handle = &a;
    cb::Ref<cb::Object> object = &a.object();
    world.frame(kFrame);
    // Drops the lines of A's first frame, so that only the frame in which it is destroyed is
    // compared.
    journal.clear();
    k.victim = &a;
    k.wholeObject = wholeObject;
    world.frame(kFrame);
    // A still ran its late step in the frame it was destroyed, then went away.
    EXPECT_EQ(journal.with("A:"), (std::vector<std::string>{"A:fixed", "A:update", "A:late",
                                                            "A:disable", "A:destroy"}));
    EXPECT_FALSE(handle);  // the weak handle reads as missing, not dangling
    EXPECT_EQ(static_cast<bool>(object), !wholeObject);
    // Only the component round gets here: the object is left without components and is removed by
    // hand, so no second "A" stays behind.
    if (object) {
      EXPECT_TRUE(object->components().empty());
      world.destroy(*object);
      world.frame(kFrame);
    }
  }
}

TEST_F(FrameOrder, ObjectsCreatedDuringAPassWaitForTheNextFrame) {
  struct Spawner : Recorder {
    bool done = false;
    void update() override {
      note("update");
      if (done) return;
      done = true;
      // The new object gets its journal after addComponent, so its awake is not recorded; start
      // and update are, from the next frame on.
      auto& child = world().scene().createObject("New").addComponent<Recorder>();
      child.journal = journal;
    }
  };
  make<Spawner>("S");
  world.frame(kFrame);
  EXPECT_TRUE(journal.with("New:update").empty());
  world.frame(kFrame);
  EXPECT_EQ(journal.with("New:start").size(), 1u);
  EXPECT_EQ(journal.with("New:update").size(), 1u);
}

}  // namespace
