/*
 * Lets a behaviour run its registered operations by name, now or later, and start routines. A name
 * is looked up in the class's registration, and the operation found is either called at once or
 * passed to the world's scheduler, which keeps the timing. Most of these calls go through object_
 * or world_, so both must be set first.
 */
#include "engine/core/behaviour.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace cb {

Transform& Behaviour::transform() const { return object_->transform(); }

void Behaviour::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the refresh so the world sees the new value; setting the same value again causes
  // no refresh.
  enabled_ = enabled;
  world().refreshBehaviour(*this);
}

const ClassInfo* Behaviour::findClassInfo(const std::type_info& type) {
  return Registry::instance().find(std::type_index(type));
}

namespace {
const OpInfo* findOrLog(const Behaviour& b, std::string_view op) {
  const OpInfo* info = b.classInfo() ? b.classInfo()->findOp(op) : nullptr;
  if (!info)
    logError("'", printable(b.object().path()),
             "': ", b.classInfo() ? b.classInfo()->name : "behaviour", " has no operation '",
             printable(op), "'");
  return info;
}
}  // namespace

void Behaviour::invoke(std::string_view op, float delay, float repeat, bool realTime) {
  const OpInfo* info = findOrLog(*this, op);
  if (!info) return;
  const Time& t = world().time();
  // The due time is absolute on the chosen clock: a delay of 2 at time 10 is due at 12. The
  // scheduler is given `realTime` too, since the number alone does not tell which clock it belongs
  // to.
  const double now = realTime ? t.unscaledTime() : t.time();
  world().scheduler().schedule(*this, *info, now + delay, repeat, realTime);
}

void Behaviour::cancelInvoke(std::string_view op) { world().scheduler().cancel(*this, op); }

bool Behaviour::isInvoking(std::string_view op) const {
  return world().scheduler().isScheduled(*this, op);
}

void Behaviour::startRoutine(Routine routine) {
  if (!object_->activeInHierarchy()) {
    logError("'", printable(object_->path()), "': a routine cannot start on a hidden object");
    return;
  }
  world().scheduler().start(*this, std::move(routine), world().time());
}

void Behaviour::stopAllRoutines() { world().scheduler().stopRoutines(*this); }

bool Behaviour::call(std::string_view op, const Arg& arg) {
  const OpInfo* info = findOrLog(*this, op);
  return info && call(*info, arg);
}

bool Behaviour::call(const OpInfo& op, const Arg& arg) {
  Arg converted;
  // The operation receives only an argument converted to its declared kind; if that fails, it does
  // not run.
  if (!convertArg(arg, op.argKind, converted)) {
    logError("'", printable(object_->path()), "': operation '", op.name, "' takes ",
             argKindName(op.argKind));
    return false;
  }
  op.call(*this, converted);
  return true;
}

}  // namespace cb
