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
  r.handle.destroy();
  r.handle = {};
}

bool Scheduler::advance(Running& r, const Time& time) {
  r.handle.resume();
  if (r.handle.done()) {
    stop(r);
    return false;
  }
  arm(r, time);
  return true;
}

void Scheduler::start(Behaviour& owner, Routine routine, const Time& time) {
  Running r{&owner, routine.release(), 0, 0, Wait::Kind::Frame};
  if (advance(r, time)) routines_.push_back(r);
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
    Running copy = r;  // resuming may start routines and grow the vector
    const bool keep = advance(copy, time);
    routines_[i] = keep ? copy : Running{};
  }
  std::erase_if(routines_, [](const Running& r) { return !r.handle; });
}

void Scheduler::clear() {
  for (Running& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  steps_.clear();
}

}  // namespace cb
