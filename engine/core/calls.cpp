#include "engine/core/calls.hpp"

#include "engine/core/behaviour.hpp"

namespace cb {

void invokeAll(const std::vector<Call>& calls) {
  // By index: a call may change the list (a button that rewires itself).
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const Call& c = calls[i];
    if (Behaviour* target = c.target.get(); target && !target->destroyPending())
      target->call(c.op, c.arg);
  }
}

}  // namespace cb
