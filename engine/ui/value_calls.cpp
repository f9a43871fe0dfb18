#include "engine/ui/value_calls.hpp"

#include <variant>

#include "engine/core/behaviour.hpp"
#include "engine/core/registry.hpp"

namespace cb {

void invokeWithValue(const std::vector<Call>& calls, const Arg& value) {
  for (const Call& c : calls) {
    Behaviour* target = c.target.get();
    if (!target) continue;
    const OpInfo* op = target->classInfo() ? target->classInfo()->findOp(c.op) : nullptr;
    const bool takesValue = op && op->argKind != ArgKind::None;
    target->call(c.op, takesValue && std::holds_alternative<std::monostate>(c.arg) ? value : c.arg);
  }
}

}  // namespace cb
