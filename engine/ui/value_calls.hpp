#pragma once

#include <vector>

#include "engine/core/calls.hpp"
#include "engine/core/value.hpp"

namespace cb {

/// Runs a click list for a changed value: an entry without an argument of its own whose
/// operation takes one gets `value`, the others run as written.
void invokeWithValue(const std::vector<Call>& calls, const Arg& value);

}  // namespace cb
