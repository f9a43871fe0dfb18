/*
 * Looks up a click-list entry's operation once, at construction, then runs entries in list order,
 * skipping those without a live target or an operation and those whose target awaits destruction.
 */
#include "engine/core/calls.hpp"

#include "engine/core/behaviour.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"

namespace cb {

Call::Call(Behaviour* target, std::string_view op, Arg arg) : target(target), arg(std::move(arg)) {
  const ClassInfo* info = target ? target->classInfo() : nullptr;
  // The parameter hides the member of the same name, so the member needs this->.
  this->op = info ? info->findOp(op) : nullptr;
  if (target && !this->op)
    logError("'", target->object().path(), "': no operation '", op, "' to call");
}

void invokeAll(const std::vector<Call>& calls) {
  // By index: a call may change the list (a button that rewires itself).
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const Call& c = calls[i];
    if (Behaviour* target = c.target.get(); target && c.op && !target->destroyPending())
      target->call(*c.op, c.arg);
  }
}

}  // namespace cb
