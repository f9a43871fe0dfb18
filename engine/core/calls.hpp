#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/value.hpp"

namespace cb {

class Behaviour;

/// One entry of a click list: an operation of a target component, with its argument.
struct Call {
  Ref<Behaviour> target;
  std::string op;
  Arg arg;
};

/// Calls every entry whose target still exists, in order.
void invokeAll(const std::vector<Call>& calls);

}  // namespace cb
