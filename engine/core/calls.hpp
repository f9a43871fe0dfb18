#pragma once

#include <string_view>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/value.hpp"

namespace cb {

class Behaviour;
struct OpInfo;

/// One entry of a click list: an operation of a target component, found when the entry is
/// made, with its argument.
struct Call {
  Call(Behaviour* target, const OpInfo& op, Arg arg)
      : target(target), op(&op), arg(std::move(arg)) {}
  /// An entry made in code; an operation the target does not have gets an error line, and the
  /// entry then does nothing.
  Call(Behaviour* target, std::string_view op, Arg arg = {});

  Ref<Behaviour> target;
  const OpInfo* op = nullptr;
  Arg arg;
};

/// Calls every entry whose target still exists, in order.
void invokeAll(const std::vector<Call>& calls);

}  // namespace cb
