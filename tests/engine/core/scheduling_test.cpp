/*
 * Checks the two ways a behaviour can do work later: steps invoked by operation name, and
 * coroutine routines that wait. `Timed` supplies both and notes what ran, while the `Scheduling`
 * fixture steps a world in frames of 0.1 s, so expected results can be counted in frames. The
 * tests cover delays and repeats, game time against real time, and what hiding, destroying or
 * stopping does to pending work. Two parameterised suites run one body over a table of cases.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/register.hpp"
#include "engine/core/world.hpp"

namespace {

constexpr float kFrame = 0.1f;

class Timed : public cb::Behaviour {
 public:
  std::vector<std::string> events;
  void Ping() {
    // Rounding time times ten gives the frame number at 0.1 s a frame and absorbs float error: a
    // call at 0.3 s is noted as "ping@3".
    events.push_back("ping@" + std::to_string(std::lround(world().time().time() * 10)));
  }
  void Named(const std::string& s) { events.push_back(s); }
  int ticks = 0;
  void Tick() { ++ticks; }
  cb::Routine ticking(float period, bool realTime) {
    // The loop has no exit, so this routine ends only when it is stopped from outside. Each wait
    // begins once the previous one has been resumed, so lateness adds up.
    for (;;) {
      co_await (realTime ? cb::waitRealSeconds(period) : cb::waitSeconds(period));
      ++ticks;
    }
  }
  cb::Routine scaled(float seconds) {
    co_await cb::waitSeconds(seconds);
    events.push_back("scaled");
  }
  cb::Routine real(float seconds) {
    co_await cb::waitRealSeconds(seconds);
    events.push_back("real");
  }
  // Acts on its own object, then goes on to its next wait, which it must never get past.
  // It notes into `out`, which outlives a destroyed behaviour.
  cb::Routine actOnItsOwnObject(void (*act)(Timed&), bool afterAWait,
                                std::vector<std::string>& out) {
    if (afterAWait) co_await cb::waitSeconds(0.1f);
    act(*this);
    out.push_back("acted");
    co_await cb::nextFrame();
    out.push_back("went on");
  }
  // Adds `id` to its own locals over three waits; N sets the size of its frame.
  template <std::size_t N>
  cb::Routine counting(int id, int& out) {
    std::array<int, N> seen{};
    // The array is used across the waits, so it lives in the coroutine's frame and its size drives
    // the frame's size. With N = 1 all three additions land in slot 0; with larger N they fill
    // slots 0 to 2. Either way the sum is three times `id`, unless another routine has written
    // over this frame.
    for (std::size_t k = 0; k < 3; ++k) {
      seen[k % N] += id;
      co_await cb::waitSeconds(0.1f);
    }
    int sum = 0;
    for (const int v : seen) sum += v;
    out = sum;
  }
  cb::Routine twoSteps() {
    events.push_back("a");
    co_await cb::waitSeconds(0.2f);
    events.push_back("b");
    co_await cb::waitSeconds(0.2f);
    events.push_back("c");
  }
};

// Registers the operations under their names, which is how `invoke` and `sendMessage` find them. A
// method left out here cannot be reached by name.
CB_REGISTER(Timed) {
  CB_OP(c, Ping);
  CB_OP(c, Named);
  CB_OP(c, Tick);
}

struct Scheduling : ::testing::Test {
  // The declaration order matters: `object` is made from `world` and `t` from `object`, and
  // members are initialised in the order they are declared.
  cb::World world;
  cb::Object& object = world.scene().createObject("T");
  Timed& t = object.addComponent<Timed>();
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.frame(kFrame);
  }
};

TEST_F(Scheduling, StepByNameRunsAfterItsDelayAndRepeats) {
  t.invoke("Ping", 0.3f);
  run(2);
  EXPECT_TRUE(t.events.empty());
  run(1);
  EXPECT_EQ(t.events, (std::vector<std::string>{"ping@3"}));
  t.events.clear();
  // The clock stands at 0.3 s here, so the first call is due at 0.4 and the repeats at 0.6 and
  // 0.8. Five frames end at 0.8 s, just in time for the third.
  t.invoke("Ping", 0.1f, 0.2f);
  run(5);
  EXPECT_EQ(t.events, (std::vector<std::string>{"ping@4", "ping@6", "ping@8"}));
  t.cancelInvoke("Ping");
  run(5);
  EXPECT_EQ(t.events.size(), 3u);
  EXPECT_FALSE(t.isInvoking("Ping"));
}

struct Cadence {
  const char* name;
  bool routine;  // else a repeating step
  bool realTime;
  float frame;
  float timeScale;
  // Counted against the clock the case uses: at double speed ten real seconds are 20 s of game
  // time, which holds 66 whole periods of 0.3 s.
  int calls;  // in 10 s of real time, one every 0.3 s of its clock
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const Cadence& c, std::ostream* out) { *out << c.name; }

class Cadences : public Scheduling, public ::testing::WithParamInterface<Cadence> {};

// The loop below is bounded by unscaled time, since game time would never reach 10 s at scale
// zero. The small margin keeps rounding in the summed frame times from adding an extra frame.
TEST_P(Cadences, CallsComeAsOftenAsTheirClockSays) {
  const Cadence& c = GetParam();
  world.time().setTimeScale(c.timeScale);
  if (c.routine)
    t.startRoutine(t.ticking(0.3f, c.realTime));
  else
    t.invoke("Tick", 0.3f, 0.3f, c.realTime);
  while (world.time().unscaledTime() < 10 - 1e-6) world.frame(c.frame);
  EXPECT_EQ(t.ticks, c.calls);
}

// With frames of 0.07 s the run takes 143 frames, or 10.01 s. A repeat keeps its 0.3 s beat, so 33
// calls fit. A routine wakes on the fifth frame of each wait, at 0.35 s, so only 28 fit.
INSTANTIATE_TEST_SUITE_P(
    Scheduling, Cadences,
    ::testing::Values(
        // A repeat counts from when it was due, not from the late frame that ran it.
        Cadence{"RepeatOverFramesThatMissItsBeat", false, false, 0.07f, 1, 33},
        Cadence{"RepeatAtDoubleSpeed", false, false, 0.1f, 2, 66},
        Cadence{"RepeatOnGameTimeStandsAtScaleZero", false, false, 0.1f, 0, 0},
        Cadence{"RepeatOnRealTimeGoesOnAtScaleZero", false, true, 0.1f, 0, 33},
        // A routine's wait starts when it is awaited, so late frames stretch it.
        Cadence{"RoutineOverFramesThatMissItsBeat", true, false, 0.07f, 1, 28},
        Cadence{"RoutineOnGameTimeStandsAtScaleZero", true, false, 0.1f, 0, 0},
        Cadence{"RoutineOnRealTimeGoesOnAtScaleZero", true, true, 0.1f, 0, 33}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scheduling, CancellingWithoutANameCancelsEveryStep) {
  t.invoke("Ping", 0.1f, 0.1f);
  t.invoke("Tick", 0.2f);
  t.cancelInvoke();
  EXPECT_FALSE(t.isInvoking({}));
  // Half a second passes, well beyond both delays, so a step that was still scheduled would have
  // shown itself.
  run(5);
  EXPECT_TRUE(t.events.empty());
  EXPECT_EQ(t.ticks, 0);
}

TEST_F(Scheduling, UnknownStepNameLogsAndSchedulesNothing) {
  cb::Log::setQuiet(true);
  t.invoke("NoSuchStep", 0.1f);
  cb::Log::setQuiet(false);
  EXPECT_TRUE(cb::Log::contains(cb::LogLevel::Error, "has no operation 'NoSuchStep'"));
  EXPECT_EQ(world.scheduler().pendingSteps(), 0u);
}

TEST_F(Scheduling, ScaledWaitsStandStillAtTimeScaleZeroRealOnesGoOn) {
  t.startRoutine(t.scaled(0.25f));
  t.startRoutine(t.real(0.25f));
  world.time().setTimeScale(0);
  // One real second passes while game time stands still. The real wait ends in the third frame,
  // the first at or past 0.25 s, and the scaled wait makes no progress.
  run(10);
  EXPECT_EQ(t.events, (std::vector<std::string>{"real"}));
  world.time().setTimeScale(1);
  // The scaled wait still has its whole 0.25 s to go, which takes three frames.
  run(3);
  EXPECT_EQ(t.events, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(Scheduling, RoutineRunsToItsFirstWaitAtOnceThenInSteps) {
  t.startRoutine(t.twoSteps());
  // No frame has run yet: `startRoutine` itself carried the body up to its first wait.
  EXPECT_EQ(t.events, (std::vector<std::string>{"a"}));
  run(2);
  EXPECT_EQ(t.events, (std::vector<std::string>{"a", "b"}));
  run(2);
  EXPECT_EQ(t.events, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(world.scheduler().runningRoutines(), 0u);
}

// Frames of ended routines are handed to new ones: many routines of small, large and very
// large frames alive at once, then a second wave in the frames the first left, each keeping
// its own locals.
TEST_F(Scheduling, RoutinesAliveTogetherKeepTheirOwnLocalsWaveAfterWave) {
  constexpr int kWave = 60;
  // Sized once at the start, because the routines hold references to the elements and a
  // reallocation would leave those dangling. The value -1 marks a routine that never finished,
  // which 0 could not, as 0 is the right sum for id 0.
  std::vector<int> sums(2 * kWave, -1);
  for (int first : {0, kWave}) {
    for (int id = first; id < first + kWave; ++id) {
      int& out = sums[static_cast<std::size_t>(id)];
      // Ids are dealt in turn to the three frame sizes, 20 routines of each in a wave, so
      // neighbours in time differ in size.
      switch (id % 3) {
        case 0: t.startRoutine(t.counting<1>(id, out)); break;
        case 1: t.startRoutine(t.counting<100>(id, out)); break;
        default: t.startRoutine(t.counting<400>(id, out)); break;
      }
    }
    // The three waits of 0.1 s need three frames; the other two are slack. All routines must have
    // ended before the next wave starts, so that their frames can be reused.
    run(5);
    EXPECT_EQ(world.scheduler().runningRoutines(), 0u);
  }
  for (int id = 0; id < 2 * kWave; ++id) EXPECT_EQ(sums[static_cast<std::size_t>(id)], 3 * id);
}

TEST_F(Scheduling, HidingStopsRoutinesButNotStepsAndDestroyStopsBoth) {
  t.startRoutine(t.scaled(0.2f));
  t.invoke("Ping", 0.2f);
  object.setActive(false);
  run(3);
  EXPECT_EQ(t.events, (std::vector<std::string>{"ping@2"}));
  // Showing the object again does not bring back the stopped routine, so both kinds of work are
  // scheduled afresh before the destroy.
  object.setActive(true);
  t.invoke("Ping", 0.2f);
  t.startRoutine(t.scaled(0.2f));
  world.destroy(object);
  // From here on only the scheduler is asked, since `t` and `object` refer to things that have
  // been destroyed.
  run(4);
  EXPECT_EQ(world.scheduler().pendingSteps(), 0u);
  EXPECT_EQ(world.scheduler().runningRoutines(), 0u);
}

struct SelfAct {
  const char* name;
  void (*act)(Timed&);
  bool afterAWait;
};

void PrintTo(const SelfAct& c, std::ostream* out) { *out << c.name; }

class RoutineActingOnItself : public Scheduling, public ::testing::WithParamInterface<SelfAct> {};

TEST_P(RoutineActingOnItself, EndsCleanlyAtItsNextWait) {
  // Kept in the test and not in `Timed::events`, because some cases destroy the behaviour that
  // would hold it.
  std::vector<std::string> out;
  t.startRoutine(t.actOnItsOwnObject(GetParam().act, GetParam().afterAWait, out));
  // Four frames cover the optional first wait and the `nextFrame` after the act, so a routine that
  // had survived would have added "went on".
  run(4);
  EXPECT_EQ(out, (std::vector<std::string>{"acted"}));
  EXPECT_EQ(world.scheduler().runningRoutines(), 0u);
}

void hide(Timed& t) { t.object().setActive(false); }
void destroyObject(Timed& t) { t.world().destroy(t.object()); }
void stopRoutines(Timed& t) { t.stopAllRoutines(); }
// Shown again at once: the routine that hid it is still the one that ends.
void hideAndShow(Timed& t) {
  t.object().setActive(false);
  t.object().setActive(true);
}

INSTANTIATE_TEST_SUITE_P(Scheduling, RoutineActingOnItself,
                         ::testing::Values(SelfAct{"HidesAtOnce", hide, false},
                                           SelfAct{"HidesAfterAWait", hide, true},
                                           SelfAct{"DestroysAfterAWait", destroyObject, true},
                                           SelfAct{"StopsAtOnce", stopRoutines, false},
                                           SelfAct{"StopsAfterAWait", stopRoutines, true},
                                           SelfAct{"HidesAndShowsAfterAWait", hideAndShow, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The routine ends at the moment of hiding. If the active flag were looked at only in the next
// frame, the object would seem never to have been hidden and "scaled" would appear after 0.2 s.
TEST_F(Scheduling, HidingAndShowingWithinOneFrameStillStopsTheRoutine) {
  t.startRoutine(t.scaled(0.2f));
  object.setActive(false);
  object.setActive(true);
  run(4);
  EXPECT_TRUE(t.events.empty());
  EXPECT_EQ(world.scheduler().runningRoutines(), 0u);
}

TEST_F(Scheduling, MessagesReachOperationsByNameWithTheirArgument) {
  EXPECT_TRUE(object.sendMessage("Named", std::string("hello")));
  // No frame runs in between: the operation is called before `sendMessage` returns.
  EXPECT_EQ(t.events, (std::vector<std::string>{"hello"}));
  cb::Log::setQuiet(true);
  EXPECT_FALSE(object.sendMessage("Named", 3));  // wrong argument: refused, logged
  EXPECT_FALSE(object.sendMessage("Missing"));   // nobody has it: nothing happens
  cb::Log::setQuiet(false);
  EXPECT_EQ(t.events.size(), 1u);
}

}  // namespace
