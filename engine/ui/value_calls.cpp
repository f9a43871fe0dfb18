/*
 * Runs the calls in list order, skipping those without a target or operation.
 */
#include "engine/ui/value_calls.hpp"

#include <variant>

#include "engine/core/behaviour.hpp"
#include "engine/core/registry.hpp"

namespace cb {

void invokeWithValue(const std::vector<Call>& calls, const Arg& value) {
  for (const Call& c : calls) {
    Behaviour* target = c.target.get();
    if (!target || !c.op) continue;
    const bool takesValue = c.op->argKind != ArgKind::None;
    // A monostate argument means none was given; an argument written in the entry wins over the
    // new value.
    target->call(*c.op,
                 takesValue && std::holds_alternative<std::monostate>(c.arg) ? value : c.arg);
  }
}

}  // namespace cb
