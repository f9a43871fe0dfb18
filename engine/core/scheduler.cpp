#include "engine/core/scheduler.hpp"

#include <algorithm>

#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/time.hpp"

namespace cb {
namespace {
// Delays are floats added to a double clock: without some slack a 0.3 s step could miss the
// frame that ends at 0.3 s.
constexpr double kTolerance = 1e-5;
}  // namespace

void Scheduler::schedule(Behaviour& target, const OpInfo& op, double due, float repeat,
                         bool realTime) {
  steps_.push_back({&target, &op, due, repeat, realTime, false});
}

void Scheduler::cancel(const Behaviour& target, std::string_view op) {
  for (Step& s : steps_)
    if (s.target == &target && (op.empty() || s.op->name == op)) s.cancelled = true;
}

bool Scheduler::isScheduled(const Behaviour& target, std::string_view op) const {
  return std::any_of(steps_.begin(), steps_.end(), [&](const Step& s) {
    return !s.cancelled && s.target == &target && (op.empty() || s.op->name == op);
  });
}

void Scheduler::arm(Running& r, const Time& time) {
  const Wait w = r.handle.promise().wait;
  r.kind = w.kind;
  r.frame = time.frameCount();
  r.due =
      w.kind == Wait::Kind::RealSeconds ? time.unscaledTime() + w.seconds : time.time() + w.seconds;
}

void Scheduler::stop(Running& r) {
  Routine::promise_type& p = r.handle.promise();
  if (p.resuming)
    p.stopAsked = true;
  else
    r.handle.destroy();
  r.handle = {};
}

bool Scheduler::resume(Routine::Handle handle) {
  Routine::promise_type& p = handle.promise();
  p.resuming = true;
  handle.resume();
  p.resuming = false;
  if (!handle.done() && !p.stopAsked) return true;
  handle.destroy();
  return false;
}

void Scheduler::start(Behaviour& owner, Routine routine, const Time& time) {
  // Listed before it first runs, so that it can stop itself like any other.
  const Routine::Handle handle = routine.release();
  routines_.push_back({&owner, handle, 0, 0, Wait::Kind::Frame});
  const std::size_t index = routines_.size() - 1;
  if (resume(handle))
    arm(routines_[index], time);
  else
    routines_[index].handle = {};
}

void Scheduler::stopRoutines(const Behaviour& owner) {
  for (Running& r : routines_)
    if (r.handle && r.owner == &owner) stop(r);
}

void Scheduler::run(const Time& time) {
  // Steps: by index, since a step may schedule others (they wait for the next frame).
  const std::size_t stepCount = steps_.size();
  for (std::size_t i = 0; i < stepCount; ++i) {
    Step& s = steps_[i];
    if (s.cancelled) continue;
    Behaviour* target = s.target.get();
    if (!target || target->destroyPending()) {
      s.cancelled = true;
      continue;
    }
    const double now = s.realTime ? time.unscaledTime() : time.time();
    if (now + kTolerance < s.due) continue;
    if (s.repeat > 0)
      s.due += s.repeat;
    else
      s.cancelled = true;
    const OpInfo* op = s.op;
    op->call(*target, Arg{});  // may grow steps_, so `s` is not used after this
  }
  std::erase_if(steps_, [](const Step& s) { return s.cancelled; });

  const std::size_t routineCount = routines_.size();
  for (std::size_t i = 0; i < routineCount; ++i) {
    Running& r = routines_[i];
    if (!r.handle) continue;
    Behaviour* owner = r.owner.get();
    if (!owner || owner->destroyPending() || !owner->object().activeInHierarchy()) {
      stop(r);
      continue;
    }
    // Every wait lasts at least into the next frame.
    if (time.frameCount() <= r.frame) continue;
    if (r.kind != Wait::Kind::Frame) {
      const double now = r.kind == Wait::Kind::RealSeconds ? time.unscaledTime() : time.time();
      if (now + kTolerance < r.due) continue;
    }
    // Resuming may start routines and grow the vector: the entry is found again by index.
    if (resume(r.handle))
      arm(routines_[i], time);
    else
      routines_[i].handle = {};
  }
  std::erase_if(routines_, [](const Running& r) { return !r.handle; });
}

std::size_t Scheduler::runningRoutines() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const Running& r) { return r.handle; }));
}

void Scheduler::clear() {
  for (Running& r : routines_)
    if (r.handle) stop(r);
  routines_.clear();
  steps_.clear();
}

}  // namespace cb
