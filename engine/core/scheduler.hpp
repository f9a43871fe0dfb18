#pragma once

#include <string_view>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace cb {

class Behaviour;
class Time;
struct OpInfo;

/// Steps scheduled by name and timed routines, run at frame step 6.
class Scheduler {
 public:
  void schedule(Behaviour& target, const OpInfo& op, double due, float repeat, bool realTime);
  void cancel(const Behaviour& target, std::string_view op);
  bool isScheduled(const Behaviour& target, std::string_view op) const;

  /// Runs the routine up to its first wait, then keeps it until that wait ends.
  void start(Behaviour& owner, Routine routine, const Time& time);
  void stopRoutines(const Behaviour& owner);

  /// Runs what is due; what is scheduled while it runs waits for the next frame.
  void run(const Time& time);

  std::size_t pendingSteps() const { return steps_.size(); }
  std::size_t runningRoutines() const;
  void clear();

 private:
  struct Step {
    Ref<Behaviour> target;
    const OpInfo* op;
    double due;
    float repeat;
    bool realTime;
    bool cancelled;
  };
  struct Running {
    Ref<Behaviour> owner;
    Routine::Handle handle;
    double due;
    long frame;
    Wait::Kind kind;
  };
  /// Runs a routine to its next wait; false once it has ended or was stopped, and is freed.
  static bool resume(Routine::Handle handle);
  static void arm(Running& r, const Time& time);
  /// Lets go of the coroutine (freed now, or when it suspends if it is the one running); an
  /// emptied entry is dropped at the end of the run.
  static void stop(Running& r);

  std::vector<Step> steps_;
  std::vector<Running> routines_;
};

}  // namespace cb
